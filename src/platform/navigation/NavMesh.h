#pragma once
// The navmesh of the running engine: baking and the position queries. Baking
// replaces the current navmesh; agents and obstacles carry over to the new one.
#include <cstdint>

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    // False (with a log line) when no NavMeshSystem is installed or nothing is walkable.
    static bool Bake(const NavMeshBuildInput& input);
    // Collects the enabled NavMeshSource components of active objects on the given layers.
    static bool BakeFromScene(std::uint32_t layerMask, const NavMeshBuildSettings& settings = {});
    static void CollectSources(std::uint32_t layerMask, NavMeshBuildInput& input);
    static void Clear();
    static bool IsBaked();

    // Nearest navmesh point within `maxDistance` of `source`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    // Walks the surface from `from` towards `to`; true when an edge blocks the way,
    // with the blocking point in `hit` (else `hit` is the end point).
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);
};

}  // namespace engine
