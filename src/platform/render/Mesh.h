#pragma once
// Triangle meshes built in code: the primitive shapes every model is made of.
// Triangles wind clockwise seen from outside (the left-handed convention):
// cross(b - a, c - a) points out of the surface. Primitives are unit-sized
// and centred at the origin (a box of side 1, a sphere of diameter 1, a
// capsule and a cylinder 2 tall and 1 wide, a cone 1 tall, a plane 10 x 10 on
// XZ) so that the transform scale gives their size.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

enum class MeshKind { None, Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// How finely a round primitive is divided. A part a few pixels across needs few facets; the
// renderer picks the level from the part's size on screen. Flat shapes are the same at every level.
enum class MeshDetail { Full, Medium, Low };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Every triangle's vertices carry that triangle's own normal (a mesh of flat faces, such as the
    // box): flat shading may then light it per vertex.
    bool faceNormals = false;

    // Call after editing vertices or indices so the GPU copy is refreshed.
    void MarkDirty() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }
    // Owned by the renderer: its GPU copy.
    mutable std::shared_ptr<void> gpuHandle;

    // Shared, immutable meshes of each kind and detail (None gives null).
    static std::shared_ptr<const Mesh> Primitive(MeshKind kind, MeshDetail detail = MeshDetail::Full);
    static MeshKind KindFromName(std::string_view name);  // "Box", "box", ... ; unknown gives None
    static std::string_view KindName(MeshKind kind);

    void Build(MeshKind kind, MeshDetail detail = MeshDetail::Full);
    // The radius of the smallest sphere about the local origin holding every vertex (primitives
    // are centred there); recomputed after MarkDirty.
    float boundingRadius() const;

private:
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv);
    void AddFace(Vector3 origin, Vector3 u, Vector3 v);
    void BuildBox();
    void BuildPlane(int cells, float size);
    void BuildSphere(int rings, int segments);
    void BuildCapsule(int segments, int capRings);
    void BuildCylinder(int segments);
    void BuildCone(int segments);
    void AddDisc(float y, float radius, int segments, bool facingUp);
    void AddLathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments);
    void OrientTriangles();

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    mutable float radius_ = 0;
    mutable std::uint64_t radiusVersion_ = 0;
};

}  // namespace engine
