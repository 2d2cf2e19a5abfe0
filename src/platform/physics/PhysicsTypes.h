#pragma once
// Small value types shared by the physics components and queries.
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// How AddForce and AddTorque change a body's motion.
enum class ForceMode {
    Force,           // mass-dependent, applied over the fixed step
    Acceleration,    // mass-independent, over the fixed step
    Impulse,         // mass-dependent, instant
    VelocityChange,  // mass-independent, instant
};

// Whether a query reports trigger volumes. UseGlobal follows the engine-wide
// rule, which is to ignore triggers: most casts probe solid geometry.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

// One point of a contact between two colliders, in world space. The normal points
// from the other collider towards this one.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float separation = 0;
};

// What "OnCollisionEnter"/"OnCollisionExit" receivers get (as `const Collision*`,
// valid during the call only). Seen from the receiver: `collider` is the other one.
struct Collision {
    static constexpr int kMaxContacts = 4;
    Collider* collider = nullptr;
    Collider* thisCollider = nullptr;
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
    Vector3 relativeVelocity{0, 0, 0};  // the other body's velocity minus this one's, before the impact
    ContactPoint contacts[kMaxContacts];
    int contactCount = 0;
};

}  // namespace engine
