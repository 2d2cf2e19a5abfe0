/*
 * Keeps a triangle list, given or generated from a kind and size, and builds Bullet mesh shapes
 * from it. Both sources end in SetTriangles, which validates the indices, recomputes the bounds
 * and announces the change. kind_ records the source: it is empty for given triangles, and Reflect
 * uses it to choose between storing the triangles and regenerating them.
 */
#include "platform/physics/MeshCollider.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// The triangle shape references its mesh; the two live and die together.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    // The base is initialised before the member, so mesh.get() is read while the argument still
    // owns the mesh. The move then keeps the same address alive for the shape.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    const int n = static_cast<int>(vertices.size());
    // One bad index rejects the whole list and leaves the collider empty, so CreateShape can index
    // vertices_ without checks.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
        spdlog::error("MeshCollider '{}': indices must come in threes and name existing vertices",
                      gameObject() ? gameObject()->name() : "?");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Given triangles replace a procedural kind; BuildProcedural puts its own kind back
    // afterwards.
    kind_.clear();
    boundsMin_ = boundsMax_ = Vector3(0);
    if (!vertices_.empty()) {
        boundsMin_ = boundsMax_ = vertices_[0];
        for (const Vector3& v : vertices_) {
            boundsMin_ = glm::min(boundsMin_, v);
            boundsMax_ = glm::max(boundsMax_, v);
        }
    }
    ShapeChanged();
}

bool MeshCollider::SetProcedural(const std::string& kind, const Vector3& size) {
    if (kind != "box" && kind != "plane") {
        spdlog::error("MeshCollider '{}': unknown mesh kind '{}'", gameObject() ? gameObject()->name() : "?",
                      kind);
        return false;
    }
    // Reached only for a known kind, so a refused call leaves the current triangles and kind as
    // they were.
    kind_ = kind;
    size_ = size;
    BuildProcedural();
    return true;
}

void MeshCollider::BuildProcedural() {
    const Vector3 h = size_ * 0.5f;
    // A copy is needed because SetTriangles clears kind_ before it is restored below.
    const std::string kind = kind_;
    if (kind == "plane") {
        SetTriangles({{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}}, {0, 2, 1, 0, 3, 2});
    } else {
        std::vector<Vector3> v;
        // Bits 0, 1 and 2 of i choose the x, y and z side, so corner 5 is (+x, -y, +z). The index
        // list uses two triangles for each of the six faces.
        for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        SetTriangles(std::move(v), {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    }
    kind_ = kind;
}

void MeshCollider::Awake() {
    if (!kind_.empty() && vertices_.empty()) BuildProcedural();
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("kind", kind_);
    r.Field("size", size_);
    // Procedural triangles are not written, since kind and size are enough to rebuild them.
    if (r.writing() && kind_.empty()) {
        r.Field("vertices", vertices_);
        r.Field("indices", indices_);
    }
    if (!r.reading()) return;
    if (!kind_.empty()) {
        if (!SetProcedural(kind_, size_)) kind_.clear();
        return;
    }
    // Read into copies so that the new lists pass SetTriangles' checks before they replace the
    // fields.
    std::vector<Vector3> v = vertices_;
    std::vector<int> idx = indices_;
    r.Field("vertices", v);
    r.Field("indices", idx);
    SetTriangles(std::move(v), std::move(idx));
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        // Scale is baked into the vertices, so a new scale needs a new shape.
        mesh->addTriangle(ToBt(vertices_[size_t(indices_[i])] * scale),
                          ToBt(vertices_[size_t(indices_[i + 1])] * scale),
                          ToBt(vertices_[size_t(indices_[i + 2])] * scale));
    }
    if (mesh->getNumTriangles() == 0) {
        // No triangles: a shape that collides with nothing.
        return new btEmptyShape();
    }
    return new OwnedMeshShape(std::move(mesh));
}

Vector3 MeshCollider::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
    // Works on the bounding box, not the triangles. A negative scale swaps the ends, so they are
    // sorted again: -1..2 scaled by -1 becomes -2..1.
    const Vector3 a = glm::min(boundsMin_ * scale, boundsMax_ * scale);
    const Vector3 b = glm::max(boundsMin_ * scale, boundsMax_ * scale);
    return glm::clamp(local, a, b);
}

}  // namespace engine
