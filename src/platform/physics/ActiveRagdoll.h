#pragma once
// A physical body that follows an animated skeleton. The ragdoll is a separate
// set of bones (each with a Rigidbody, a Collider and, except the root, a
// ConfigurableJoint to its parent bone), placed under `ragdollRoot` by the
// prefab or built from `boneDescs`. Each ragdoll bone follows the animated bone
// of the same name under `animatedRoot`, whatever moves those (animation, code).
//
// Connected: joint slerp drives and a per-bone rotation pull turn every bone toward
// the animated pose and every body is pulled toward its animated place, each with
// a capped acceleration (a muscle, not a weld); gravity is off for the bodies,
// so a push moves them off the animation (ragdolled) until the drives win back.
// Disconnected: limp under gravity. While ragdolled the animated bones are set to
// the ragdoll's pose after the frame's animation, so the visible body shows it.
//
// Following (`kinematicFollow`, on by default): a connected body that is on its
// animation is kinematic and is simply placed on the animated pose each step,
// which costs the physics almost nothing. A push through any of its bodies
// (force, torque, explosion, velocity) turns it dynamic at once, keeping the
// velocity it moved with, and Disconnect() does too; once it has stood steady on
// its animation for `followDelay` seconds it follows kinematically again. A
// disconnected body whose bones have all been asleep, or moved slower than
// `freezeSpeed` on average, for `freezeDelay` seconds is frozen: kinematic, asleep and without joints in the
// simulation, until a push or Connect() wakes it. The connected, ragdolled, kinematic and standing switches
// mean what they mean without this mode.
//
// A Balancer (on this object or below) is required: without one the component
// logs "No balancer defined on the actor" and stays inert; RequireBalancer() and
// Build() throw std::runtime_error with that message.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/RagdollBoneDesc.h"

namespace engine {

class Balancer;
class ConfigurableJoint;
class Rigidbody;
class Transform;

class ActiveRagdoll final : public Component {
    PM_COMPONENT(ActiveRagdoll)
public:
    static constexpr const char* kNoBalancer = "No balancer defined on the actor";

    Ref<GameObject> animatedRoot;  // default: this object
    Ref<GameObject> ragdollRoot;   // default: built from boneDescs under a child "Ragdoll"
    std::vector<RagdollBoneDesc> boneDescs;

    // Drive strengths, per kilogram of each bone.
    float muscleSpring = 120.f;  // N·m per radian per kg
    float muscleDamper = 6.f;
    float limpDamper = 0.3f;  // joint damping while disconnected
    float pinSpring = 400.f;  // root position and every rotation (other positions: a quarter), 1/s²
    float pinDamper = 40.f;
    float maxPinAcceleration = 40.f;  // m/s² (rotations: 4× in rad/s²), what a push must beat
    float ragdollDistance = 0.25f;    // root, or bones on average, this far off the animation: ragdolled
    float ragdollAngle = 45.f;
    float teleportDistance = 3.f;  // connected and this far away: snap to the animation
    bool selfCollision = false;    // whether the ragdoll's own bones collide with each other
    bool kinematicFollow = true;   // follow the animation kinematically while steady (see above)
    float followDelay = 0.5f;      // seconds steady on the animation before following again
    float freezeDelay = 1.f;       // seconds a limp body lies settled before it is frozen
    int limpSolverIterations = 8;  // solver passes for the joints of a limp body (connected: the world's)
    float freezeSpeed = 0.1f;      // m/s: a mean bone speed below this (or all asleep) is settled
    // While kinematic on its animation, the bodies stand in the world as one object (one box in the
    // broadphase; rays and contacts still meet each bone's shapes where it stands). Set before the build.
    bool mergeKinematic = true;

    // Builds the ragdoll from boneDescs now (throws without a balancer or when a
    // named bone is missing). Normally called on the first fixed step.
    void Build();
    Balancer& RequireBalancer() const;
    Balancer* balancer() const;
    bool valid() const { return valid_; }

    void Connect();
    void Disconnect();
    bool isConnected() const { return connected_; }
    void setConnected(bool c) { c ? Connect() : Disconnect(); }
    // Off its animation: disconnected, pushed away from the animated pose, or moving
    // away from it faster than the balancer's threshold.
    bool isRagdolled() const { return ragdolled_; }
    // All bodies kinematic (placed on the animated pose each step) or simulated.
    void SetKinematic(bool kinematic);
    bool isKinematic() const { return kinematic_; }
    // The bodies are kinematic on the animation because the body is steady (following mode).
    bool isFollowing() const { return following_; }
    // A settled limp body taken out of the simulation until something wakes it.
    bool isFrozen() const { return frozen_; }
    // Every body at rest (asleep or frozen).
    bool isAsleep() const;
    // Turns a following or frozen body dynamic now, for a push that is coming; false while
    // the ragdoll is kinematic by SetKinematic (a push then has no effect). Forces and
    // velocities given to its bodies call it themselves.
    bool WakeForPush();

    Rigidbody* rootBody() const;
    int boneCount() const { return static_cast<int>(links_.size()); }
    Rigidbody* GetBody(int index) const;
    // The animated bone a ragdoll bone follows (by its transform or its body), or none.
    Transform* GetAnimatedBone(const Transform* ragdollBone) const;
    Transform* GetRagdollBone(const Transform* animatedBone) const;
    // Places every body on the animated pose at rest.
    void SnapToAnimation();

    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Link {
        Ref<Rigidbody> body;
        Ref<Transform> animated;
        Ref<ConfigurableJoint> joint;
        int parent = -1;                   // link of the joint's connected body
        Quaternion rotOffset{1, 0, 0, 0};  // inverse(animated) × body at set-up
        Vector3 posOffset{0, 0, 0};        // body position in the animated bone's axes
        Vector3 targetPos{0, 0, 0};        // animated pose cached after the frame's animation
        Quaternion targetRot{1, 0, 0, 0};
        Vector3 mappedPos{0, 0, 0};  // what the mapping wrote, to tell animation from it
        Quaternion mappedRot{1, 0, 0, 0};
        Vector3 mappedLocalPos{0, 0, 0};  // the same in the parent's axes: cheap to compare
        Quaternion mappedLocalRot{1, 0, 0, 0};
        bool mapped = false;
        int animDepth = 0;
    };

    bool EnsureInitialized();
    void Collect();
    void BuildFromDescs();
    GameObject* AnimatedRootObject() const;
    void CacheTargets(bool force);
    void DriveJoints();
    void PinPositions(float dt, const Vector3& targetVel);
    void PinRotations(float dt);
    float RootDeviation(float& angle) const;
    Vector3 MassVelocity(float& totalMass) const;
    Vector3 TargetCentre() const;
    void MapToAnimated();
    bool MappingDisturbed() const;
    void ApplyMode();
    void FollowAnimation();
    void UpdateFollowing(float deviation, float dt);
    void UpdateFreezing(float dt);
    bool Settled() const;
    void PauseAnimation(bool pause);

    std::vector<Link> links_;
    bool initialized_ = false;
    bool valid_ = false;
    bool connected_ = true;
    bool ragdolled_ = false;
    bool kinematic_ = false;
    bool following_ = false;
    bool frozen_ = false;
    float steadyTime_ = 0;             // connected and dynamic: seconds on the animation
    float asleepTime_ = 0;             // disconnected: seconds with every body asleep
    Ref<Component> pausedAnimator_;    // what freezing paused, to resume it
    mutable Ref<Balancer> balancer_;   // found once
    Vector3 targetCentre_{0, 0, 0};    // of the cached animated pose
    Vector3 targetVelocity_{0, 0, 0};  // of that centre, per frame of animation
    bool hasTargetCentre_ = false;
};

}  // namespace engine
