#pragma once
// The one place where our left-handed world meets OpenGL.
//
// World and view space are left-handed: +X right, +Y up, +Z forward, and a
// camera looks along its +Z. OpenGL's clip space is reached from a
// right-handed view space looking along -Z. These projections take our view
// space straight to OpenGL clip space (x, y, z in [-w, w], w = view depth), which
// is the right-handed projection applied after mirroring Z. The mirror
// also flips the handedness of triangle winding: our meshes wind clockwise
// seen from outside and stay clockwise on screen, so the GL backend declares
// clockwise triangles front-facing.
#include <glm/mat4x4.hpp>

namespace engine {

namespace ClipSpace {
// Vertical field of view in degrees; aspect = width / height.
glm::mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// `halfHeight` world units from the centre to the top edge.
glm::mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
}  // namespace ClipSpace

}  // namespace engine
