/*
 * Baking turns triangles into a NavMeshData and hands it to the current NavMeshSystem; the queries
 * read it back through Data(). Without a system or a navmesh they return false. Both queries use
 * Nearest to find a point on the mesh before they measure anything.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSystem.h"

namespace engine {

namespace {
const NavMeshData* Data() {
    auto* sys = NavMeshSystem::Current();
    return sys ? sys->navMesh() : nullptr;
}

bool Nearest(const NavMeshData& d, const Vector3& p, const Vector3& ext, dtPolyRef& ref, Vector3& out) {
    // Zero is Detour's null polygon; it is still there after the search when the box holds no
    // polygon.
    ref = 0;
    d.query()->findNearestPoly(&p.x, &ext.x, &d.filter(), &ref, &out.x);
    return ref != 0;
}
}  // namespace

bool NavMesh::Bake(const NavMeshBuildInput& input) {
    auto* sys = NavMeshSystem::Current();
    if (!sys) {
        spdlog::error("navmesh bake: no NavMeshSystem is installed");
        return false;
    }
    auto data = NavMeshData::Build(input);
    // Returns before SetNavMesh, so a failed build leaves the current navmesh in place.
    if (!data) return false;
    spdlog::debug("navmesh baked: {} polygons from {} triangles", data->polygonCount(),
                  input.indices.size() / 3);
    sys->SetNavMesh(std::move(data));
    return true;
}

void NavMesh::CollectSources(std::uint32_t layerMask, NavMeshBuildInput& input) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    std::vector<GameObject*> roots;
    scene->GetRootObjects(roots);
    std::vector<NavMeshSource*> sources;
    for (GameObject* root : roots) root->GetComponentsInChildren<NavMeshSource>(sources, false);
    for (NavMeshSource* s : sources)
        if (s->isActiveAndEnabled() && (layerMask & (1u << s->gameObject()->layer())))
            s->AppendTriangles(input);
}

bool NavMesh::BakeFromScene(std::uint32_t layerMask, const NavMeshBuildSettings& settings) {
    NavMeshBuildInput input;
    input.settings = settings;
    CollectSources(layerMask, input);
    return Bake(input);
}

void NavMesh::Clear() {
    if (auto* sys = NavMeshSystem::Current()) sys->SetNavMesh(nullptr);
}

bool NavMesh::IsBaked() {
    return Data() != nullptr;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    // Cleared first, so a false return leaves an empty hit instead of an older result.
    hit = {};
    const NavMeshData* d = Data();
    if (!d || maxDistance <= 0) return false;
    dtPolyRef ref = 0;
    Vector3 p{};
    if (!Nearest(*d, source, Vector3{maxDistance}, ref, p)) return false;
    const float dist = Vec3::Distance(source, p);
    // The search covers a box, whose corners reach past maxDistance. With a limit of 2, a point
    // offset by (1.5, 1.5, 0) is inside the box but about 2.12 away, and is rejected here.
    if (dist > maxDistance) return false;
    hit = {p, Vec3::up, dist, true};
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
    hit = {};
    const NavMeshData* d = Data();
    if (!d) return false;
    dtPolyRef start = 0;
    Vector3 p{};
    if (!Nearest(*d, from, Vector3{1.f, 2.f, 1.f}, start, p)) return false;
    float t = 0;
    Vector3 n{};
    dtPolyRef path[64];
    int count = 0;
    d->query()->raycast(start, &p.x, &to.x, &d->filter(), &t, &n.x, path, &count, 64);
    // Detour gives t as a fraction of the way from p to the target, and a huge value when no wall
    // is met. On a 10 m line, t = 0.4 puts the end 4 m from p.
    const bool blocked = t <= 1.f;
    const Vector3 end = blocked ? p + (to - p) * t : to;
    hit = {end, n, Vec3::Distance(p, end), blocked};
    return blocked;
}

}  // namespace engine
