#pragma once
// Triangles for static (or kinematic) geometry: either given vertices and indices,
// or a procedural kind ("box": a closed box of `size`; "plane": a flat XZ quad of
// size.x by size.z at y = 0), around `center`.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    PM_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    // Replaces the triangles by the procedural kind; returns false for an unknown kind.
    bool SetProcedural(const std::string& kind, const Vector3& size);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::string& kind() const { return kind_; }

    void Reflect(Reflector& r) override;
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;

protected:
    void Awake() override;

private:
    void BuildProcedural();
    std::string kind_;  // "", "box" or "plane"
    Vector3 size_{1, 1, 1};
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
};

}  // namespace engine
