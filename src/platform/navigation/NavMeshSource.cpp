/*
 * Turns a box, plane or mesh description into world-space triangles and appends them to a bake
 * input that may already hold other geometry. Points are shifted by `center` in local space and
 * then go through the Transform, so its position, rotation and scale all shape the result. Corner
 * order matters throughout, because it decides which side of a triangle is walkable.
 */
#include "platform/navigation/NavMeshSource.h"

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(NavMeshSourceShape, {{NavMeshSourceShape::Box, "Box"},
                                                  {NavMeshSourceShape::Plane, "Plane"},
                                                  {NavMeshSourceShape::Mesh, "Mesh"}})

void NavMeshSource::AppendTriangles(NavMeshBuildInput& input) const {
    switch (shape) {
        case NavMeshSourceShape::Box:
            AppendBox(input);
            break;
        case NavMeshSourceShape::Plane:
            AppendPlane(input);
            break;
        case NavMeshSourceShape::Mesh:
            AppendMesh(input);
            break;
    }
}

void NavMeshSource::AppendBox(NavMeshBuildInput& input) const {
    const Vector3 h = size * 0.5f;
    Vector3 c[8];
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 is therefore
    // (-x, +y, +z), and kFaces depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        c[i] = transform()->TransformPoint(center + corner);
    }
    // Two triangles per face, clockwise seen from outside, so the top face is the walkable one.
    static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                         {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each face splits along the diagonal from its first to its third corner: the top, {2, 6, 7,
    // 3}, gives 2-6-7 and 2-7-3, both with the same winding.
    for (const auto& f : kFaces) {
        input.AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
        input.AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
}

// One-sided, and size.y is ignored. The corners a, b, c, d run clockwise seen from local above, so
// a plane turned upside down carries no agents.
void NavMeshSource::AppendPlane(NavMeshBuildInput& input) const {
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const Vector3 a = transform()->TransformPoint(center + Vector3{-hx, 0, -hz});
    const Vector3 b = transform()->TransformPoint(center + Vector3{-hx, 0, hz});
    const Vector3 c = transform()->TransformPoint(center + Vector3{hx, 0, hz});
    const Vector3 d = transform()->TransformPoint(center + Vector3{hx, 0, -hz});
    input.AddTriangle(a, b, c);
    input.AddTriangle(a, c, d);
}

void NavMeshSource::AppendMesh(NavMeshBuildInput& input) const {
    // Must be read before the vertices are appended: with 8 already present, local index 2 becomes
    // 10.
    const int base = static_cast<int>(input.vertices.size());
    const int count = static_cast<int>(vertices.size());
    for (const Vector3& v : vertices) input.vertices.push_back(transform()->TransformPoint(center + v));
    // An incomplete last triangle is ignored: 7 indices give 2 triangles. Adding to i, not
    // subtracting from the unsigned size, keeps an empty list from wrapping around.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Checked against this mesh's own count, since a bad index could otherwise land on another
        // source's vertices.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            spdlog::warn("NavMeshSource on '{}': triangle {} indexes outside {} vertices; skipped",
                         transform()->HierarchyPath(), i / 3, count);
            continue;
        }
        input.indices.insert(input.indices.end(), {base + a, base + b, base + c});
    }
}

void NavMeshSource::Reflect(Reflector& r) {
    r.Field("shape", shape);
    r.Field("center", center);
    r.Field("size", size);
    r.Field("vertices", vertices);
    r.Field("indices", indices);
}

}  // namespace engine
