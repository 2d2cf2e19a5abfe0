#pragma once
// What a navmesh is baked from: a triangle soup in world space and the agent
// dimensions that shape the walkable surface.
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

struct NavMeshBuildSettings {
    float cellSize = 0.25f;  // horizontal voxel size; smaller follows edges closer but bakes slower
    float cellHeight = 0.2f;
    float agentHeight = 1.8f;
    float agentRadius = 0.3f;  // walkable area is eroded by this much from walls and edges
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.f;  // degrees
    float regionMinSize = 8.f;   // in cells (squared side), drops tiny islands
    float regionMergeSize = 20.f;
    float edgeMaxLength = 12.f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;
    float detailSampleMaxError = 1.f;
};

struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    // Three per triangle. A floor faces up when its corners run clockwise seen from
    // above (the engine's front-face rule); triangles facing down never carry agents.
    std::vector<int> indices;
    NavMeshBuildSettings settings;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    bool empty() const { return indices.size() < 3; }
};

}  // namespace engine
