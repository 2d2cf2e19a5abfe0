/*
 * Builds projections by applying the Z mirror first and GLM's right-handed, -1 to 1 depth
 * projection second.
 */
#include "platform/render/ClipSpace.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

namespace {
// Mirrors Z: our forward (+Z) becomes OpenGL's viewing direction (-Z).
const glm::mat4 kMirrorZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
}  // namespace

glm::mat4 ClipSpace::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveRH_NO(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane) * kMirrorZ;
}

glm::mat4 ClipSpace::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    // Width follows from height: a half height of 5 at aspect 2 spans -10 to 10 across.
    const float halfWidth = halfHeight * aspect;
    return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane) * kMirrorZ;
}

}  // namespace engine
