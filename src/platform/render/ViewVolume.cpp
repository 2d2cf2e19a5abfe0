#include "platform/render/ViewVolume.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

ViewVolume::ViewVolume(const glm::mat4& view, const glm::mat4& projection, int viewportHeight) {
    const glm::mat4 clip = projection * view;
    const glm::mat4 rows = glm::transpose(clip);  // rows[i]: the i-th row of the clip matrix
    // -w <= x, y, z <= w for every point inside: each plane is the w row plus or minus another row.
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<size_t>(axis * 2)] = rows[3] + rows[axis];
        planes_[static_cast<size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0) p /= length;
    }
    depthRow_ = rows[3];
    viewDepthRow_ = glm::transpose(view)[2];
    perspective_ = projection[2][3] != 0;
    pixelsPerUnit_ = projection[1][1] * 0.5f * static_cast<float>(viewportHeight);
}

bool ViewVolume::Sees(const Vector3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

float ViewVolume::PixelRadius(const Vector3& centre, float radius) const {
    if (!perspective_) return radius * pixelsPerUnit_;
    const float depth = glm::dot(glm::vec3(depthRow_), centre) + depthRow_.w;
    if (depth <= radius) return 1e9f;  // it reaches the camera's plane
    return radius * pixelsPerUnit_ / depth;
}

float ViewVolume::Depth(const Vector3& point) const {
    return glm::dot(glm::vec3(viewDepthRow_), point) + viewDepthRow_.w;
}

MeshDetail ViewVolume::DetailFor(const Vector3& centre, float radius) const {
    const float pixels = PixelRadius(centre, radius);
    if (pixels >= kFullDetailPixels) return MeshDetail::Full;
    return pixels >= kMediumDetailPixels ? MeshDetail::Medium : MeshDetail::Low;
}

}  // namespace engine
