/*
 * Tracks the enabled cameras and converts points between world, viewport and screen. World points
 * go through the view and projection matrices; screen points come back through the field of view
 * or orthographic size and the camera's pose. Both ways share the pixel size of the camera's
 * viewport, so they agree on aspect.
 */
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/input/Screen.h"
#include "platform/render/ClipSpace.h"

namespace engine {

namespace {
std::string ClearFlagsName(CameraClearFlags f) {
    switch (f) {
        case CameraClearFlags::SolidColor:
            return "SolidColor";
        case CameraClearFlags::Depth:
            return "Depth";
        case CameraClearFlags::Nothing:
            return "Nothing";
    }
    return "SolidColor";
}
// Unknown names fall back to SolidColor, the same default ClearFlagsName uses.
CameraClearFlags ClearFlagsFromName(const std::string& s) {
    if (s == "Depth") return CameraClearFlags::Depth;
    if (s == "Nothing") return CameraClearFlags::Nothing;
    return CameraClearFlags::SolidColor;
}
}  // namespace

// The list holds plain pointers, so a camera must leave it before its memory goes, even if
// OnDisable did not run.
Camera::~Camera() {
    std::erase(all_, this);
}
void Camera::OnEnable() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void Camera::OnDisable() {
    std::erase(all_, this);
}

Camera* Camera::main() {
    for (Camera* c : all_)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(all_.begin(), all_.end());
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// At least one pixel, so aspect() and ScreenToNdc never divide by zero when the window or rect is
// empty.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(rect.z * Screen::width())));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.w * Screen::height())));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Inverts a pose made of rotation and position only. An unrotated camera at (0, 0, -10) sees the
// world origin at view depth 10.
glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale does not change what a camera sees.
    const Transform* t = transform();
    const glm::mat4 rot = glm::mat4_cast(t->rotation());
    glm::mat4 world = rot;
    world[3] = glm::vec4(t->position(), 1.f);
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) return ClipSpace::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane);
    return ClipSpace::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// x and y run from 0 to 1 across the view, while z is the view depth and is negative behind the
// camera. A clip w near zero is replaced by a tiny one to avoid dividing by zero.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {rect.x * Screen::width() + v.x * pixelWidth(), rect.y * Screen::height() + v.y * pixelHeight(),
            v.z};
}

Vector2 Camera::ScreenToNdc(const Vector2& screen) const {
    const float x = (screen.x - rect.x * Screen::width()) / static_cast<float>(pixelWidth());
    const float y = (screen.y - rect.y * Screen::height()) / static_cast<float>(pixelHeight());
    return {x * 2.f - 1.f, y * 2.f - 1.f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 ndc = ScreenToNdc({screen.x, screen.y});
    // Half the view's height at that depth: with a 60 degree field of view and z = 10, about 5.77.
    // An orthographic view has the same height at every depth.
    const float halfH =
        orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vector3 local{ndc.x * halfH * aspect(), ndc.y * halfH, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

// The ray starts on the near plane. Orthographic rays all run along the camera's forward axis,
// while perspective ones spread out from its position.
Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    return {nearPoint, glm::normalize(nearPoint - transform()->position())};
}

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("drawOverUi", drawOverUi);
    r.Field("orthographic", orthographic);
    r.Field("orthographicSize", orthographicSize);
    // The flags are stored by name: writing sends the current name, and reading turns the name
    // received back into the enum.
    std::string flags = ClearFlagsName(clearFlags);
    r.Field("clearFlags", flags);
    if (r.reading()) clearFlags = ClearFlagsFromName(flags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("skyColor", skyColor);
    r.Field("depth", depth);
    r.Field("cullingMask", cullingMask);
    r.Field("rect", rect);
}

}  // namespace engine
