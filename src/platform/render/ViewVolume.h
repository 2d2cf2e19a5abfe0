#pragma once
// What one camera can see: the six planes of its view volume, to skip what lies wholly outside,
// and how many pixels a sphere covers on its screen, to pick how finely a part is drawn.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

namespace engine {

class ViewVolume {
public:
    ViewVolume() = default;
    // `view` and `projection` as the camera gives them (OpenGL clip space), the viewport's height
    // in pixels.
    ViewVolume(const glm::mat4& view, const glm::mat4& projection, int viewportHeight);

    // False only when the sphere lies wholly outside one of the planes.
    bool Sees(const Vector3& centre, float radius) const;
    // The sphere's radius in pixels on screen (at its centre's depth); very large when the centre
    // is at or behind the camera.
    float PixelRadius(const Vector3& centre, float radius) const;
    MeshDetail DetailFor(const Vector3& centre, float radius) const;
    // How far in front of the camera a point is, along its view (for orthographic cameras too).
    float Depth(const Vector3& point) const;

    // Radii in pixels at or above which a round part is drawn at full / medium detail.
    static constexpr float kFullDetailPixels = 24.f;
    static constexpr float kMediumDetailPixels = 8.f;

private:
    std::array<glm::vec4, 6> planes_{};   // inside: dot(xyz, p) + w >= 0, xyz unit length
    glm::vec4 depthRow_{0, 0, 0, 1};      // clip w: the view depth of a perspective camera
    glm::vec4 viewDepthRow_{0, 0, 1, 0};  // the view's z row
    float pixelsPerUnit_ = 1;             // at depth 1
    bool perspective_ = false;
};

}  // namespace engine
