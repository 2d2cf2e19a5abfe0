#pragma once
// Marks geometry that the navmesh is baked from: a box, a flat plane or an
// explicit triangle list, in the object's local space. The ground, walls and
// fixed props of a battle scene carry one; boxes block the floor beneath them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

struct NavMeshBuildInput;

enum class NavMeshSourceShape { Box, Plane, Mesh };

class NavMeshSource : public Component {
    PM_COMPONENT(NavMeshSource)
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // a plane uses x and z
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // Adds this source's triangles in world space.
    void AppendTriangles(NavMeshBuildInput& input) const;
    void Reflect(Reflector& r) override;

private:
    void AppendBox(NavMeshBuildInput& input) const;
    void AppendPlane(NavMeshBuildInput& input) const;
    void AppendMesh(NavMeshBuildInput& input) const;
};

}  // namespace engine
