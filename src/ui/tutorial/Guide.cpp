#include "ui/tutorial/Guide.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/MathTypes.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/gfx/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

engine::RectTransform* Guide::CanvasRect() const {
    if (engine::GameObject* go = engine::GameObject::Find("GuideCanvas"))
        if (auto* rect = go->GetComponent<engine::RectTransform>()) return rect;
    // Without a named canvas the overlay's own full-screen rectangle serves.
    return GetComponent<engine::RectTransform>();
}

bool Guide::FollowControl() {
    engine::RectTransform* canvas = CanvasRect();
    engine::RectTransform* marker = target.get();
    if (canvas == nullptr || marker == nullptr) return false;
    bool moved = canvas->rect().size() != canvasSize_;
    canvasSize_ = canvas->rect().size();
    if (engine::RectTransform* c = control.get()) {
        engine::Vector3 corners[4];
        c->GetWorldCorners(corners);
        const engine::Vector4 placed{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
        if (placed != placed_) {
            placed_ = placed;
            moved = true;
            engine::Transform* space = marker->transform()->parent();
            const engine::Vector3 a = space ? space->InverseTransformPoint(corners[0]) : corners[0];
            const engine::Vector3 b = space ? space->InverseTransformPoint(corners[2]) : corners[2];
            marker->transform()->setPosition((corners[0] + corners[2]) * 0.5f);
            marker->sizeDelta = {b.x - a.x, b.y - a.y};
        }
    }
    return moved;
}

void Guide::LateUpdate() {
    // The layout places the control and the canvas after the overlay was made, and a control
    // may move (a scrolled row): the circle is measured again whenever either changes.
    if (FollowControl()) Measure();
}

void Guide::Measure() {
    engine::RectTransform* canvas = CanvasRect();
    engine::RectTransform* marker = target.get();
    if (canvas == nullptr || marker == nullptr) return;
    // The control itself when it is known: the marker's own rectangle follows it a layout later.
    engine::Vector3 world[4];
    if (engine::RectTransform* c = control.get())
        c->GetWorldCorners(world);
    else
        marker->GetWorldCorners(world);
    std::copy(std::begin(world), std::end(world), corners.begin());
    auto toCanvas = [canvas](const engine::Vector3& p) {
        const engine::Vector3 local = canvas->transform()->InverseTransformPoint(p);
        return engine::Vector2{local.x, local.y};
    };
    const engine::Vector2 bottomLeft = toCanvas(world[0]);
    const engine::Vector2 topRight = toCanvas(world[2]);
    diameter = glm::distance(bottomLeft, topRight) / 2.f;
    center = (bottomLeft + topRight) * 0.5f;
    const engine::Rect& r = canvas->rect();
    current = 0.f;
    for (const engine::Vector2& c : {engine::Vector2{r.x, r.y}, engine::Vector2{r.x, r.yMax()},
                                     engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.xMax(), r.y}})
        current = std::max(current, glm::distance(center, c));
    yVelocity = 0.f;
    settled_ = false;
    if (engine::RectTransform* caption = hint.get()) {
        // Above a control in the lower half of the screen, below one in the upper half.
        const float gap = diameter + caption->sizeDelta.y * 0.5f + 40.f;
        caption->setAnchoredPosition({0.f, center.y < 0.f ? center.y + gap : center.y - gap});
    }
    Apply();
}

float Guide::SmoothDamp(float from, float to, float& velocity, float smoothTime, float dt) {
    // The engine's spring with no speed limit: it never overshoots the target.
    return engine::Mathf::SmoothDamp(from, to, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                                     dt);
}

void Guide::Update() {
    if (settled_ || target.get() == nullptr) return;
    const float next = SmoothDamp(current, diameter, yVelocity, kSmoothTime, engine::Time::deltaTime());
    if (std::fabs(next - current) < 1e-3f) {
        settled_ = true;
        return;
    }
    current = next;
    Apply();
}

void Guide::Apply() {
    engine::RectTransform* canvas = CanvasRect();
    engine::RectTransform* square = hole.get();
    if (canvas == nullptr || square == nullptr) return;
    const engine::Rect& screen = canvas->rect();
    const float half = current * holeRatio;
    square->sizeDelta = {2.f * half, 2.f * half};
    square->setAnchoredPosition(center);
    // The circle also travels as the overlay material's parameters, for a shader that cuts the hole itself.
    // The image keeps the guide's own copy of its material, changed in place each frame after the first.
    if (auto* image = square->GetComponent<engine::Image>()) {
        if (!material_ || image->material() != material_) {
            material_ = std::make_shared<engine::Material>(image->material() ? *image->material()
                                                                             : engine::Material{});
            image->setMaterial(material_);
        }
        material_->SetVector("_Center", {center.x, center.y, 0.f, 0.f});
        material_->SetFloat("_Silder", current);
    }
    // The bands, in the canvas's coordinates around the square.
    const float l = center.x - half, r = center.x + half, b = center.y - half, t = center.y + half;
    const engine::Rect bands[4] = {
        {screen.x, screen.y, std::max(0.f, l - screen.x), screen.height},
        {r, screen.y, std::max(0.f, screen.xMax() - r), screen.height},
        {l, screen.y, r - l, std::max(0.f, b - screen.y)},
        {l, t, r - l, std::max(0.f, screen.yMax() - t)},
    };
    for (std::size_t i = 0; i < shades.size() && i < 4; ++i) {
        engine::RectTransform* band = shades[i].get();
        if (band == nullptr) continue;
        band->sizeDelta = {bands[i].width, bands[i].height};
        band->setAnchoredPosition(bands[i].center());
    }
}

bool Guide::Contains(const engine::Vector2& screen) const {
    engine::RectTransform* canvas = CanvasRect();
    if (canvas == nullptr) return true;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, nullptr, local))
        return false;
    return glm::distance(local, center) <= current;
}

void Guide::Reflect(engine::Reflector& r) {
    r.Field("target", target);
    r.Field("hole", hole);
    r.Field("hint", hint);
    r.Field("shades", shades);
    r.Field("holeRatio", holeRatio);
    r.Field("diameter", diameter);
    r.Field("current", current);
    r.Field("yVelocity", yVelocity);
    r.Field("center", center);
}
