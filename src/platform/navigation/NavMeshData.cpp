/*
 * Bakes a triangle soup into a single-tile Detour navmesh and the query object that searches it.
 * Build sizes a voxel grid from the input's bounds and passes each stage's result to the next:
 * Rasterize makes a solid heightfield, Partition a compact one split into regions, Polygonize the
 * polygon and detail meshes, CreateTile the byte block that Init loads. A stage that fails returns
 * an empty result, so Build skips the later ones and returns null. The Recast intermediates are
 * freed when Build ends; the Detour mesh, query and filter live on in NavMeshData.
 */
#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <spdlog/spdlog.h>
#include <optional>

namespace engine {

namespace {

// Polygonize sets this bit on walkable polygons and Init's filter includes only polygons that
// carry it, so both must use the same value.
constexpr unsigned short kWalkableFlag = 1;
// Detour refuses to build a tile from polygons with more corners than its own limit, which is 6.
constexpr int kMaxVertsPerPoly = 6;
// Size of the query's node pool. A path search that uses it up stops with a partial path.
constexpr int kQueryNodes = 2048;

// Recast objects must go back through the free function of their own type; the overloads pick it
// from the pointer.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// Recast logs through its context; only errors are worth a line.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) spdlog::error("navmesh bake: {}", msg);
    }
};

// Translates settings in world units into Recast's mix of world units and whole cells. The bounds
// and cell sizes must be filled in before rcCalcGridSize derives the grid from them.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards refusing a tight
    // spot. With the defaults, 1.8 / 0.2 gives 9 cells of height, 0.45 / 0.2 = 2.25 gives 2 of
    // climb, and 0.3 / 0.25 = 1.2 gives 2 of radius, which erodes 0.5 units.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    // The settings hold the side of a square, Recast wants its area: 8 becomes 64 cells and 20
    // becomes 400.
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    // A distance under 0.9 cells turns height sampling off; the default 6 samples every 1.5 units.
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

RcPtr<rcHeightfield> Rasterize(rcContext& ctx, const rcConfig& c, const NavMeshBuildInput& in) {
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
    // Recast reads the vertices as a flat float array, so Vector3 must stay three packed floats.
    const auto* verts = &in.vertices[0].x;
    const int nv = static_cast<int>(in.vertices.size());
    const int nt = static_cast<int>(in.indices.size() / 3);
    // Triangles start as unwalkable and only those within the slope limit are marked. The steep
    // ones are still rasterized, so walls block the space they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, in.indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, in.indices.data(), areas.data(), nt, *solid, c.walkableClimb))
        return nullptr;
    // The order matters: this filter makes low steps walkable again, and run after the ledge
    // filter it would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    return solid;
}

RcPtr<rcCompactHeightfield> Partition(rcContext& ctx, const rcConfig& c, rcHeightfield& solid) {
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, solid, *chf)) return nullptr;
    // Erosion comes before the distance field and the regions, since both are computed from the
    // area that is still walkable.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    // The border is 0 because the whole mesh is one tile with no neighbours to match.
    if (!rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea)) return nullptr;
    return chf;
}

struct PolyMeshes {
    RcPtr<rcPolyMesh> poly;
    RcPtr<rcPolyMeshDetail> detail;
};

std::optional<PolyMeshes> Polygonize(rcContext& ctx, const rcConfig& c, rcCompactHeightfield& chf) {
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) return std::nullopt;
    PolyMeshes out{RcPtr<rcPolyMesh>(rcAllocPolyMesh()), RcPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
    if (!rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *out.poly)) return std::nullopt;
    if (!rcBuildPolyMeshDetail(&ctx, *out.poly, chf, c.detailSampleDist, c.detailSampleMaxError, *out.detail))
        return std::nullopt;
    // A polygon whose flags stay 0 matches no include mask, so queries would pass it by.
    for (int i = 0; i < out.poly->npolys; ++i)
        out.poly->flags[i] = out.poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    // Recast puts the surface at the top of each voxel span, one cell above a floor that
    // lies on a cell boundary. Lowering the output by one cell puts agents on the floor
    // itself (and never above it), so enabling an agent does not lift its object.
    out.poly->bmin[1] -= c.ch;
    out.poly->bmax[1] -= c.ch;
    // Detail vertices hold world heights and are shifted one by one; polygon vertices are cell
    // offsets from bmin and moved with it.
    for (int i = 0; i < out.detail->nverts; ++i) out.detail->verts[i * 3 + 1] -= c.ch;
    return out;
}

bool CreateTile(const rcConfig& c, const NavMeshBuildSettings& s, const PolyMeshes& m, unsigned char** data,
                int* size) {
    dtNavMeshCreateParams p{};
    p.verts = m.poly->verts;
    p.vertCount = m.poly->nverts;
    p.polys = m.poly->polys;
    p.polyAreas = m.poly->areas;
    p.polyFlags = m.poly->flags;
    p.polyCount = m.poly->npolys;
    p.nvp = m.poly->nvp;
    p.detailMeshes = m.detail->meshes;
    p.detailVerts = m.detail->verts;
    p.detailVertsCount = m.detail->nverts;
    p.detailTris = m.detail->tris;
    p.detailTriCount = m.detail->ntris;
    // Detour takes these in world units, so they come from the settings and not from the cell
    // counts in the config.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, m.poly->bmin);
    rcVcopy(p.bmax, m.poly->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    // Detour copies the meshes into one new block, which the caller then owns.
    return dtCreateNavMeshData(&p, data, size);
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshBuildInput& input) {
    if (input.empty()) {
        spdlog::warn("navmesh bake: no triangles");
        return nullptr;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), bmin, bmax);
    bmax[1] += input.settings.agentHeight;  // room above the highest floor
    // A margin of one cell keeps a flat-in-one-axis soup from giving an empty grid.
    for (int axis : {0, 2}) {
        bmin[axis] -= input.settings.cellSize;
        bmax[axis] += input.settings.cellSize;
    }
    const rcConfig cfg = MakeConfig(input.settings, bmin, bmax);
    LogContext ctx;
    auto solid = Rasterize(ctx, cfg, input);
    auto chf = solid ? Partition(ctx, cfg, *solid) : nullptr;
    auto meshes = chf ? Polygonize(ctx, cfg, *chf) : std::nullopt;
    // Recast can succeed and still yield no polygons, for example when every triangle is too
    // steep.
    if (!meshes || meshes->poly->npolys == 0) {
        spdlog::warn("navmesh bake: no walkable surface in {} triangles", input.indices.size() / 3);
        return nullptr;
    }
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!CreateTile(cfg, input.settings, *meshes, &tile, &tileSize)) {
        spdlog::error("navmesh bake: Detour rejected the polygon mesh");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->settings_ = input.settings;
    data->polygonCount_ = meshes->poly->npolys;
    // If Init fails half way, the destructor of data frees whatever was already allocated.
    if (!data->Init(tile, tileSize)) return nullptr;
    return data;
}

bool NavMeshData::Init(unsigned char* tileData, int tileSize) {
    mesh_ = dtAllocNavMesh();
    // The mesh owns the tile data from here on and frees it with itself.
    if (dtStatusFailed(mesh_->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        // A failed init has not adopted the block, so it is freed here.
        dtFree(tileData);
        spdlog::error("navmesh bake: Detour could not load the tile");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) return false;
    filter_ = std::make_unique<dtQueryFilter>();
    filter_->setIncludeFlags(kWalkableFlag);
    return true;
}

NavMeshData::~NavMeshData() {
    // The query points into the mesh and goes first. Both functions accept null, which a failed
    // Init can leave behind.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

}  // namespace engine
