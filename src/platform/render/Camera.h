#pragma once
// A viewpoint that renders the scene. Screen points are pixels with the
// origin at the bottom-left corner (as Input::mousePosition) and z the
// distance in front of the camera along its forward axis.
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/gfx/ScreenProjector.h"
#include "platform/render/Ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Implements the UI toolkit's ScreenProjector so canvases can use it as their camera.
class Camera final : public Component, public ScreenProjector {
    PM_COMPONENT(Camera)
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    // With a solid-colour clear: the sky above the horizon fades from the background colour to this
    // one at the top of the view (alpha 0: no sky, a plain clear).
    Color skyColor{0, 0, 0, 0};
    float depth = 0;  // cameras draw in increasing depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // A camera for the interface layer: it draws after the UI draw list, over it (clearing at most
    // the depth), so effects it sees (a currency burst, a reward sparkle) show over the panels.
    bool drawOverUi = false;
    // Normalized viewport: x, y, width, height in [0, 1] of the screen.
    Vector4 rect{0, 0, 1, 1};

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in increasing depth (ties keep enabling order).
    static void GetAllCameras(std::vector<Camera*>& out);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const override;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const override;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void Reflect(Reflector& r) override;
    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ScreenToNdc(const Vector2& screen) const;
    static inline std::vector<Camera*> all_;
};

}  // namespace engine
