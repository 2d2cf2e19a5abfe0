/*
 * Turns a sprite or a flat colour into quads and triangles for a draw list. Populate refreshes the
 * transform, sets up the texture and the grey effect, then takes one of three paths: a single
 * quad, a nine-slice grid or a partial fill. For radial fills, RadialFillPolygon builds an outline
 * that AddFilled cuts into triangles, reusing fan_ and vertices_ between calls. Local y grows
 * upwards while v grows downwards, so the sliced and filled paths flip the vertical coordinate.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                                 {Image::FillMethod::Vertical, "Vertical"},
                                                 {Image::FillMethod::Radial360, "Radial360"}})

namespace {

// Follows a ray from the centre to the first side it meets; a ray nearly parallel to a pair of
// sides gets a huge distance instead of a division by zero. In a 200 by 100 rectangle at 45
// degrees, tx is about 141 and ty about 71, so the point is on the top edge, 50 right of and 50
// above the centre.
Vector2 OnBoundary(const Rect& r, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
    return r.center() + d * std::min(tx, ty);
}

// fmod keeps the sign of its input, so -90 stays -90 there and becomes 270 here.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

}  // namespace

void Image::RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise,
                              std::vector<Vector2>& out) {
    out.clear();
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.f || r.width <= 0 || r.height <= 0) return;
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
    // Angles run counterclockwise from the right, so origin 0 starts at -90, the bottom. An origin
    // out of range is clamped to the nearest valid one.
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.f : 1.f;
    const float sweep = amount * 360.f;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float cornerAngles[4] = {std::atan2(hh, hw) * Mathf::Rad2Deg, std::atan2(hh, -hw) * Mathf::Rad2Deg,
                                   std::atan2(-hh, -hw) * Mathf::Rad2Deg,
                                   std::atan2(-hh, hw) * Mathf::Rad2Deg};
    float rel[4];
    // Each corner becomes the angle travelled from the start in the sweep direction, so one
    // ascending sort serves both directions. In a square swept clockwise from the bottom, the
    // lower-left corner comes first at 45, then 135, 225 and 315.
    for (int i = 0; i < 4; ++i) rel[i] = Wrap360(dir * (cornerAngles[i] - start));
    std::sort(rel, rel + 4);
    out.push_back(r.center());
    out.push_back(OnBoundary(r, start));
    for (float a : rel)
        if (a > 0.f && a < sweep) out.push_back(OnBoundary(r, start + dir * a));
    // With an amount of 0.25 in that square the sweep is 90, so the outline is the start, the
    // corner at 45 and this end point.
    out.push_back(OnBoundary(r, start + dir * sweep));
}

void Image::LoadMaterial(const std::string& path) {
    // The path is kept so that Reflect can write it out and tell whether a newly read one differs.
    materialPath_ = path;
    if (path.empty()) {
        material_ = nullptr;
        return;
    }
    material_ = Resources::Load<Material>(path);
}

void Image::SetSpritePath(const std::string& path) {
    sprite_ = path.empty() ? nullptr : Resources::Load<Sprite>(path);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // sizeDelta is the whole size only on an axis whose two anchors coincide; on a stretched axis
    // it is added to the anchored span.
    if (RectTransform* rt = rectTransform()) rt->sizeDelta = sprite_->size();
}

// Both corners of the result are the same point, so callers need only u0 and v0. A flat rectangle
// yields 0 instead of dividing by zero.
UiUvRect Image::UvAt(const Rect& r, const Vector2& p) const {
    const float u = r.width > 0 ? (p.x - r.x) / r.width : 0.f;
    const float v = r.height > 0 ? (r.yMax() - p.y) / r.height : 0.f;
    return {u, v, u, v};
}

void Image::Populate(UiDrawList& list, const UiDrawState& base) {
    PrepareTransform();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    const Color c = FinalColor();
    if (c.a <= 0.f || r.width <= 0 || r.height <= 0) return;
    UiDrawState state = base;
    state.texture = sprite_ ? sprite_->texture() : nullptr;
    if (material_ && material_->grayscale) state.effect = UiEffect::Grayscale;
    if (type == Type::Filled) {
        AddFilled(list, state, r, c);
    } else if (type == Type::Sliced && sprite_ && sprite_->hasBorder()) {
        AddSliced(list, state, r, c);
    } else {
        AddLocalQuad(list, state, r, c);
    }
}

void Image::AddSliced(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c) const {
    const Vector2 size = sprite_->size();
    const Vector4& b = sprite_->border();  // left, bottom, right, top
    // Borders shrink together when the rectangle is smaller than they are.
    const float sx = std::min(1.f, r.width / std::max(b.x + b.z, 1e-3f));
    const float sy = std::min(1.f, r.height / std::max(b.y + b.w, 1e-3f));
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving the middle column no
    // width. The texture coordinates below keep the full borders, so a shrunk border is squeezed,
    // not cropped.
    const float xs[4] = {r.x, r.x + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    const float us[4] = {0.f, b.x / size.x, 1.f - b.z / size.x, 1.f};
    const float vs[4] = {1.f, 1.f - b.y / size.y, b.w / size.y, 0.f};  // v = 0 is the top row
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Rows count from the bottom but v from the top, so the upper edge of the cell, vs[j +
            // 1], is passed first.
            AddLocalQuad(list, state, cell, c, {us[i], vs[j + 1], us[i + 1], vs[j]});
        }
}

void Image::AddFilled(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        UiUvRect uv;
        if (fillMethod == FillMethod::Horizontal) {
            // The quad and its texture range are cut by the same fraction, which reveals the
            // sprite without squeezing it. An amount of 0.25 from the right draws the last quarter
            // with u0 at 0.75.
            part.width = r.width * amount;
            if (fillOrigin == 1)
                part.x = r.xMax() - part.width, uv.u0 = 1.f - amount;
            else
                uv.u1 = amount;
        } else {
            // v is 0 at the top, so filling from the bottom raises v0, while filling from the top
            // lowers v1.
            part.height = r.height * amount;
            if (fillOrigin == 1)
                part.y = r.yMax() - part.height, uv.v1 = amount;
            else
                uv.v0 = 1.f - amount;
        }
        AddLocalQuad(list, state, part, c, uv);
        return;
    }
    RadialFillPolygon(r, amount, fillOrigin, fillClockwise, fan_);
    vertices_.clear();
    // Every triangle shares the centre, fan_[0], so a fan of n points gives n - 2 triangles.
    for (size_t i = 1; i + 1 < fan_.size(); ++i)
        for (const Vector2& p : {fan_[0], fan_[i], fan_[i + 1]}) {
            const UiUvRect uv = UvAt(r, p);
            vertices_.push_back({ToScreen(p), {uv.u0, uv.v0}, c});
        }
    list.AddTriangles(state, vertices_);
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    std::string spritePath = sprite_ ? sprite_->path() : std::string();
    r.Field("sprite", spritePath);
    std::string materialPath =
        material_ ? (materialPath_.empty() ? material_->name : materialPath_) : std::string();
    r.Field("material", materialPath);
    if (r.reading()) {
        // An empty sprite path leaves the current sprite in place, whereas an empty material path
        // clears a material that was loaded by path.
        if (!spritePath.empty() && (!sprite_ || sprite_->path() != spritePath)) SetSpritePath(spritePath);
        if (materialPath != materialPath_) LoadMaterial(materialPath);
    }
    r.Field("imageType", type);  // "type" names the component itself
    r.Field("fillMethod", fillMethod);
    r.Field("fillAmount", fillAmount);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
}

}  // namespace engine
