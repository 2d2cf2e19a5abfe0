/*
 * Reduces a box or capsule to a disc with a centre and height in world units, and registers the
 * component with the current NavMeshSystem while it is enabled. Scale enters by absolute value, so
 * a mirrored object keeps positive dimensions.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshSystem.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(NavMeshObstacleShape,
                             {{NavMeshObstacleShape::Box, "Box"}, {NavMeshObstacleShape::Capsule, "Capsule"}})

float NavMeshObstacle::FootprintRadius() const {
    const Vector3 s = transform()->lossyScale();
    // The wider horizontal axis wins: radius 0.5 at scale (2, 1, 3) gives 1.5.
    if (shape == NavMeshObstacleShape::Capsule) return radius * std::max(std::abs(s.x), std::abs(s.z));
    // The disc around the box's footprint, so that no corner sticks out of it.
    const float hx = size.x * std::abs(s.x) * 0.5f, hz = size.z * std::abs(s.z) * 0.5f;
    // Half the diagonal: an unscaled 1 by 1 box gives about 0.71, which covers it at any yaw.
    return std::sqrt(hx * hx + hz * hz);
}

Vector3 NavMeshObstacle::FootprintCenter() const {
    return transform()->TransformPoint(center);
}

float NavMeshObstacle::FootprintHeight() const {
    const float h = shape == NavMeshObstacleShape::Capsule ? height : size.y;
    // The floor keeps a flattened object from getting zero height.
    return std::max(0.01f, h * std::abs(transform()->lossyScale().y));
}

void NavMeshObstacle::OnEnable() {
    if (auto* sys = NavMeshSystem::Current()) sys->Register(this);
}

void NavMeshObstacle::OnDisable() {
    if (auto* sys = NavMeshSystem::Current()) sys->Unregister(this);
}

void NavMeshObstacle::OnDestroy() {
    OnDisable();
}

void NavMeshObstacle::Reflect(Reflector& r) {
    r.Field("shape", shape);
    r.Field("center", center);
    r.Field("size", size);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("carving", carving);
}

}  // namespace engine
