#pragma once
// A baked navmesh and the query object that answers path and position questions
// on it. Detour types stay forward-declared so that users need no Detour headers.
#include <memory>

#include "platform/navigation/NavMeshBuildInput.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshData {
public:
    // Runs the Recast pipeline; none (with a log line) when nothing walkable results.
    static std::unique_ptr<NavMeshData> Build(const NavMeshBuildInput& input);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const { return polygonCount_; }

private:
    NavMeshData() = default;
    bool Init(unsigned char* tileData, int tileSize);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBuildSettings settings_;
    int polygonCount_ = 0;
};

}  // namespace engine
