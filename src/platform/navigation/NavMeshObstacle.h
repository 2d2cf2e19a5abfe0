#pragma once
// Something that enabled agents steer around (a standing enemy, a parked prop).
// It joins the crowd as a pinned disc with no speed of its own: every walking
// agent's avoidance sees it and plans its velocity around it, and collision
// resolution never pushes it. Enabling and disabling costs one crowd slot.
// `carving` is kept for content written for mesh-carving obstacles; the navmesh
// itself is never rebuilt at run time, so a carving obstacle steers the same way.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

enum class NavMeshObstacleShape { Box, Capsule };

class NavMeshObstacle : public Component {
    PM_COMPONENT(NavMeshObstacle)
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 2, 1};  // box
    float radius = 0.5f;    // capsule
    float height = 2.f;     // capsule
    bool carving = false;

    // Radius of the disc the agents avoid, from the shape and the object's scale.
    float FootprintRadius() const;
    Vector3 FootprintCenter() const;
    float FootprintHeight() const;
    bool inCrowd() const { return slot_ >= 0; }

    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSystem;
    int slot_ = -1;
    bool registered_ = false;
};

}  // namespace engine
