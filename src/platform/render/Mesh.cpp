/*
 * Builds the primitive shapes as indexed triangle lists and keeps one shared mesh per kind and
 * detail level. Primitive creates a mesh on first request and calls Build, which picks the segment
 * counts and hands over to a shape builder. The builders append vertices and triangles without
 * settling the winding; OrientTriangles then settles it from the vertex normals, so those must be
 * right before it runs. A version number tells boundingRadius when its stored result is stale.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// The counter is atomic, so meshes made on different threads still get distinct ids, starting at
// 1.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

struct KindName {
    MeshKind kind;
    std::string_view name;
};
// The length of this table also sizes the cache in Primitive, so a kind whose value lies beyond it
// gets no mesh there. A new kind needs a row here.
constexpr std::array<KindName, 8> kNames = {{{MeshKind::None, "None"},
                                             {MeshKind::Box, "Box"},
                                             {MeshKind::Sphere, "Sphere"},
                                             {MeshKind::Capsule, "Capsule"},
                                             {MeshKind::Cylinder, "Cylinder"},
                                             {MeshKind::Cone, "Cone"},
                                             {MeshKind::Plane, "Plane"},
                                             {MeshKind::Quad, "Quad"}}};

// The casts matter: std::tolower is undefined for negative values, which a plain char may hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

std::shared_ptr<const Mesh> Mesh::Primitive(MeshKind kind, MeshDetail detail) {
    constexpr size_t kDetails = 3;
    static std::array<std::array<std::shared_ptr<const Mesh>, kDetails>, kNames.size()> cache;
    const auto index = static_cast<size_t>(kind);
    if (kind == MeshKind::None || index >= cache.size()) return nullptr;
    // Flat shapes have one level: every detail shares the full mesh (and so its batches).
    const bool round = kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder ||
                       kind == MeshKind::Cone;
    // The clamp keeps an out-of-range detail inside the cache by using the last level.
    const auto level = round ? std::min(static_cast<size_t>(detail), kDetails - 1) : 0;
    auto& slot = cache[index][level];
    if (!slot) {
        auto mesh = std::make_shared<Mesh>();
        mesh->Build(kind, static_cast<MeshDetail>(level));
        slot = mesh;
    }
    return slot;
}

// Distance from the mesh origin, not from the middle of the vertices, to the farthest vertex.
// Comparing squares leaves a single square root for the end: a box corner gives 3 * 0.25 = 0.75,
// so about 0.866. A mesh without vertices gives 0. Code that edits vertices must also move
// version_ on, or the old radius is returned.
float Mesh::boundingRadius() const {
    if (radiusVersion_ != version_) {
        float squared = 0;
        for (const MeshVertex& v : vertices) squared = std::max(squared, glm::dot(v.position, v.position));
        radius_ = std::sqrt(squared);
        radiusVersion_ = version_;
    }
    return radius_;
}

// Case does not matter, so "box" finds Box. An unmatched name gives None, the same answer as the
// name "None".
MeshKind Mesh::KindFromName(std::string_view name) {
    for (const auto& k : kNames)
        if (EqualsIgnoreCase(k.name, name)) return k.kind;
    return MeshKind::None;
}

std::string_view Mesh::KindName(MeshKind kind) {
    for (const auto& k : kNames)
        if (k.kind == kind) return k.name;
    return "None";
}

void Mesh::Build(MeshKind kind, MeshDetail detail) {
    vertices.clear();
    indices.clear();
    // Segments around and rings along the round shapes, by detail. The full level is smooth at any
    // size on a phone; the lower ones keep the silhouette within about a pixel of it at the sizes
    // the renderer uses them for.
    const auto pick = [detail](int full, int medium, int low) {
        return detail == MeshDetail::Full ? full : detail == MeshDetail::Medium ? medium : low;
    };
    switch (kind) {
        case MeshKind::Box:
            BuildBox();
            break;
        case MeshKind::Sphere:
            // Rings first, then segments. Full detail makes 13 rows of 17 vertices, 221 in all,
            // and 12 * 16 * 2 = 384 triangles.
            BuildSphere(pick(12, 8, 6), pick(16, 12, 8));
            break;
        case MeshKind::Capsule:
            BuildCapsule(pick(16, 12, 8), pick(6, 3, 2));
            break;
        case MeshKind::Cylinder:
            BuildCylinder(pick(16, 12, 8));
            break;
        case MeshKind::Cone:
            BuildCone(pick(16, 12, 8));
            break;
        case MeshKind::Plane:
            BuildPlane(10, 10.f);
            break;
        case MeshKind::Quad:
            AddFace({-0.5f, 0.5f, 0}, {1, 0, 0}, {0, -1, 0});
            break;
        case MeshKind::None:
            break;
    }
    OrientTriangles();
    // In these three kinds the corners of a triangle share one normal. Round sides vary it from
    // corner to corner, so the flag must stay false for them.
    faceNormals = kind == MeshKind::Box || kind == MeshKind::Plane || kind == MeshKind::Quad;
    MarkDirty();
}

std::uint32_t Mesh::AddVertex(Vector3 p, Vector3 n, Vector2 uv) {
    vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// A parallelogram from `origin` (uv 0,0) spanning u and v. Its normal points away
// from the mesh centre for the box, and along -Z for the quad.
void Mesh::AddFace(Vector3 origin, Vector3 u, Vector3 v) {
    Vector3 n = glm::normalize(glm::cross(u, v));
    const Vector3 centre = origin + (u + v) * 0.5f;
    // For a box face, the offset of its centre from the origin points outwards. The front face has
    // its centre at (0, 0, -0.5), so a normal along +Z would be flipped to -Z. A face centred on
    // the origin has no such direction, and the next line sets its normal.
    if (glm::length(centre) > 1e-4f && glm::dot(n, centre) < 0) n = -n;
    if (glm::length(centre) <= 1e-4f) n = {0, 0, -1};  // the quad faces a camera looking along +Z
    const auto a = AddVertex(origin, n, {0, 0});
    const auto b = AddVertex(origin + u, n, {1, 0});
    const auto c = AddVertex(origin + u + v, n, {1, 1});
    const auto d = AddVertex(origin + v, n, {0, 1});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Six separate faces make 24 vertices: a corner is stored three times because each face needs its
// own normal and uv. On the four sides the origin, uv (0,0), is the upper left corner seen from
// outside.
void Mesh::BuildBox() {
    const float h = 0.5f;
    AddFace({-h, h, -h}, {1, 0, 0}, {0, -1, 0});  // front (-Z)
    AddFace({h, h, h}, {-1, 0, 0}, {0, -1, 0});   // back (+Z)
    AddFace({-h, h, h}, {0, 0, -1}, {0, -1, 0});  // left
    AddFace({h, h, -h}, {0, 0, 1}, {0, -1, 0});   // right
    AddFace({-h, h, h}, {1, 0, 0}, {0, 0, -1});   // top
    AddFace({-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // bottom
}

void Mesh::BuildPlane(int cells, float size) {
    const float step = size / static_cast<float>(cells);
    const float start = -size * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex({start + step * x, 0, start + step * z}, {0, 1, 0},
                      {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices lie row by row, cells + 1 to a row. With 10 cells, the cell at z = 2, x = 3
            // starts at 2 * 11 + 3 = 25, and its corners are 25, 36, 37 and 26.
            const std::uint32_t i = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            AddTriangle(i, i + row, i + row + 1);
            AddTriangle(i, i + row + 1, i + 1);
        }
}

// Revolves a profile of (radius, height) points about the Y axis.
void Mesh::AddLathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments) {
    // The profile needs at least two rows, since v divides by rows - 1, and normals needs an entry
    // for each of them. Indices start from base, so a lathe can follow other parts in the same
    // mesh.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto rows = profile.size();
    for (size_t i = 0; i < rows; ++i)
        for (int s = 0; s <= segments; ++s) {
            // s runs up to segments inclusive, so the last column repeats the first one's position
            // with u = 1. Reusing the first column would run the texture backwards across the last
            // strip.
            const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            AddVertex({profile[i].x * c, profile[i].y, profile[i].x * sn},
                      glm::normalize(Vector3{normals[i].x * c, normals[i].y, normals[i].x * sn}),
                      {static_cast<float>(s) / segments, 1.f - static_cast<float>(i) / (rows - 1)});
        }
    const auto cols = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rows; ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are the same column on neighbouring rows. Where a row shrinks to a point, as
            // at the cone's tip, b and b + 1 coincide and the first triangle has no area.
            const std::uint32_t a = base + i * cols + s, b = a + cols;
            AddTriangle(a, b, b + 1);
            AddTriangle(a, b + 1, a + 1);
        }
}

// Goes from the bottom pole to the top one. Around the origin the unit normal is also the
// direction of the point, so halving it gives a sphere of radius 0.5.
void Mesh::BuildSphere(int rings, int segments) {
    std::vector<Vector2> profile, normals;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        normals.push_back({std::cos(phi), std::sin(phi)});
        profile.push_back(normals.back() * 0.5f);
    }
    AddLathe(profile, normals, segments);
}

// Two half circles of radius 0.5, centred at heights -0.5 and 0.5, give a total height of 2. Both
// equator rows are kept, and the lathe's strip between them becomes the straight wall. v advances
// by row, not by height: with 6 cap rings there are 14 rows, so the wall takes 1/13 of the
// texture.
void Mesh::BuildCapsule(int segments, int capRings) {
    std::vector<Vector2> profile, normals;
    for (int half = 0; half < 2; ++half) {
        const float centre = half == 0 ? -0.5f : 0.5f;
        for (int i = 0; i <= capRings; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(capRings);
            const float phi = Mathf::PI * 0.5f * (half == 0 ? t - 1.f : t);
            normals.push_back({std::cos(phi), std::sin(phi)});
            profile.push_back({0.5f * normals.back().x, centre + 0.5f * normals.back().y});
        }
    }
    AddLathe(profile, normals, segments);
}

void Mesh::AddDisc(float y, float radius, int segments, bool facingUp) {
    const Vector3 n{0, facingUp ? 1.f : -1.f, 0};
    const auto centre = AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // A fan around the centre vertex. The rim repeats its first point at the end, so the last
    // triangle reaches centre + 1 + segments without wrapping. Both facings use this order, and
    // OrientTriangles turns the upward ones.
    for (int s = 0; s < segments; ++s)
        AddTriangle(centre, centre + 1 + static_cast<std::uint32_t>(s),
                    centre + 2 + static_cast<std::uint32_t>(s));
}

// The caps bring their own rim vertices, so the edge has a sideways normal on the wall and a
// vertical one on the cap. Shared vertices would blur that crease.
void Mesh::BuildCylinder(int segments) {
    AddLathe({{0.5f, -1.f}, {0.5f, 1.f}}, {{1, 0}, {1, 0}}, segments);
    AddDisc(1.f, 0.5f, segments, true);
    AddDisc(-1.f, 0.5f, segments, false);
}

void Mesh::BuildCone(int segments) {
    // Side normals lean up by the slope of a cone 1 tall with radius 0.5.
    const Vector2 n = glm::normalize(Vector2{1.f, 0.5f});
    // The side runs along (-0.5, 1) from rim to tip, and (1, 0.5) is perpendicular to it: -0.5 +
    // 0.5 = 0. The tip has one vertex per column, each with the normal of its own side.
    AddLathe({{0.5f, -0.5f}, {0.f, 0.5f}}, {n, n}, segments);
    AddDisc(-0.5f, 0.5f, segments, false);
}

// Makes every triangle wind clockwise seen from the side its normals point to.
void Mesh::OrientTriangles() {
    // The cross product gives the side a triangle faces, and the sum of its corner normals the
    // side it should face; when they oppose, swapping two indices reverses the winding. The quad's
    // first triangle gives (0, 0, -1) against normals along -Z, so it stays. Triangles without
    // area give 0 and stay too.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MeshVertex& a = vertices[indices[t]];
        const MeshVertex& b = vertices[indices[t + 1]];
        const MeshVertex& c = vertices[indices[t + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[t + 1], indices[t + 2]);
    }
}

}  // namespace engine
