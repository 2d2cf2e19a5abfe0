#include "platform/physics/ActiveRagdoll.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/Balancer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {

// Depth-first search that tests the root itself first; with duplicate names the first one met
// wins.
Transform* FindDeep(Transform* root, std::string_view name) {
    if (root->gameObject()->name() == name) return root;
    for (Transform* c : root->children())
        if (Transform* f = FindDeep(c, name)) return f;
    return nullptr;
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

bool Moved(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return Vec3::SqrMagnitude(p1 - p0) > 1e-10f || std::abs(glm::dot(q0, q1)) < 1 - 1e-6f;
}

// Implicit spring-damper step toward x* (stable for any gain at the fixed step).
Vector3 PdVelocity(const Vector3& v, const Vector3& err, const Vector3& targetVel, float kp, float kd,
                   float dt) {
    // Solves v' = v + dt * (kp * (err - dt * v') + kd * (targetVel - v')) for v'. With v and
    // targetVel 0, err 1, kp 100, kd 20 and dt 0.02 this gives 2 / 1.44, about 1.39. For gains of
    // zero or more the divisor is at least 1.
    return (v + err * (dt * kp) + targetVel * (dt * kd)) / (1 + dt * kd + dt * dt * kp);
}

// Returns the world-space rotation axis scaled by the angle in radians. A quarter turn about Y has
// e.y = e.w = s = 0.707, so the result is 2 * atan2(0.707, 0.707) = 1.571 along Y.
Vector3 RotationError(const Quaternion& from, const Quaternion& to) {
    Quaternion e = glm::normalize(to * glm::inverse(from));
    // Of the two quaternions for the same rotation, the one with w >= 0 turns the shorter way;
    // without this a 350 degree error would not be corrected as 10 degrees the other way.
    if (e.w < 0) e = -e;
    const float s = std::sqrt(std::max(0.f, 1 - e.w * e.w));
    // Almost no rotation: the axis is undefined and the division by s would blow up.
    if (s < 1e-6f) return Vector3(0);
    return Vector3(e.x, e.y, e.z) * (2 * std::atan2(s, e.w) / s);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------

Balancer* ActiveRagdoll::balancer() const {
    // A search that found nothing leaves the cache null, so the next call searches again and can
    // find a balancer added later.
    if (Balancer* cached = balancer_.get()) return cached;
    Balancer* b = GetComponent<Balancer>();
    if (!b) b = gameObject()->GetComponentInChildren<Balancer>(true);
    balancer_ = b;
    return b;
}

Balancer& ActiveRagdoll::RequireBalancer() const {
    Balancer* b = balancer();
    if (!b) throw std::runtime_error(kNoBalancer);
    return *b;
}

void ActiveRagdoll::Awake() {
    if (!balancer()) spdlog::error(kNoBalancer);
}

GameObject* ActiveRagdoll::AnimatedRootObject() const {
    return animatedRoot ? animatedRoot.get() : gameObject();
}

// The flag is set before the work, so an unsuccessful first attempt is not repeated: later calls
// just return valid_.
bool ActiveRagdoll::EnsureInitialized() {
    if (initialized_) return valid_;
    initialized_ = true;
    if (!balancer()) {
        spdlog::error(kNoBalancer);
        return valid_ = false;
    }
    if (!ragdollRoot && !boneDescs.empty()) BuildFromDescs();
    Collect();
    valid_ = !links_.empty();
    if (!valid_) spdlog::warn("ActiveRagdoll '{}': no ragdoll bones found", gameObject()->name());
    // Settled before ApplyMode, which reads following_ to decide whether the bodies are kinematic.
    following_ = connected_ && kinematicFollow && !kinematic_;
    if (valid_) ApplyMode();
    return valid_;
}

// The strict counterpart of EnsureInitialized: without a balancer it throws, and does so before
// initialized_ is set, so the call can be repeated once a balancer exists. After an earlier build
// of either kind it changes nothing.
void ActiveRagdoll::Build() {
    RequireBalancer();
    if (initialized_) return;
    initialized_ = true;
    if (!ragdollRoot && !boneDescs.empty()) BuildFromDescs();
    Collect();
    valid_ = !links_.empty();
    following_ = connected_ && kinematicFollow && !kinematic_;
    if (valid_) ApplyMode();
}

// Creates the bone objects as siblings under one holder, so the chain hangs together through its
// joints and not through the transform hierarchy. Each starts at the current world pose of its
// animated bone, the pose from which Collect then measures the offsets.
void ActiveRagdoll::BuildFromDescs() {
    Transform* animRoot = AnimatedRootObject()->transform();
    GameObject* holder = GameObject::Create("Ragdoll", transform());
    holder->setLayer(gameObject()->layer());
    std::vector<std::pair<std::string, GameObject*>> made;
    auto find = [&](const std::string& name) -> GameObject* {
        for (auto& [n, go] : made)
            if (n == name) return go;
        return nullptr;
    };
    for (const RagdollBoneDesc& s : boneDescs) {
        Transform* anim = FindDeep(animRoot, s.bone);
        if (!anim)
            throw std::runtime_error("ragdoll bone '" + s.bone + "' not found under " +
                                     animRoot->HierarchyPath());
        GameObject* parent = s.parent.empty() ? nullptr : find(s.parent);
        if (!s.parent.empty() && !parent)
            throw std::runtime_error("ragdoll bone '" + s.bone + "': parent '" + s.parent +
                                     "' must come first");
        GameObject* go = GameObject::Create(s.bone, holder->transform());
        go->setLayer(anim->gameObject()->layer());
        go->transform()->SetPositionAndRotation(anim->position(), anim->rotation());
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(s.mass);
        if (s.shape == "box") {
            auto* c = go->AddComponent<BoxCollider>();
            c->setSize(s.size);
            c->setCenter(s.center);
        } else if (s.shape == "sphere") {
            auto* c = go->AddComponent<SphereCollider>();
            c->setRadius(s.radius);
            c->setCenter(s.center);
        } else {
            // Any shape string other than box or sphere, an empty one included, ends up as a
            // capsule.
            auto* c = go->AddComponent<CapsuleCollider>();
            c->setRadius(s.radius);
            c->setHeight(s.height);
            c->setDirection(s.direction);
            c->setCenter(s.center);
        }
        if (parent) {
            auto* j = go->AddComponent<ConfigurableJoint>();
            j->connectedBody = parent->GetComponent<Rigidbody>();
            // Neighbouring bones may turn against each other within the limits but not drift
            // apart. The drive gets its strength later, in ApplyMode.
            j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
            j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
            j->lowAngularXLimit.limit = s.twistLow;
            j->highAngularXLimit.limit = s.twistHigh;
            j->angularYLimit.limit = j->angularZLimit.limit = s.swing;
            j->rotationDriveMode = RotationDriveMode::Slerp;
            j->Apply();
        }
        made.emplace_back(s.bone, go);
    }
    ragdollRoot = holder;
}

// Pairs each body under ragdollRoot with the animated bone of the same name. A body without a
// partner is left out of links_ and is therefore neither driven nor mapped.
void ActiveRagdoll::Collect() {
    links_.clear();
    if (!ragdollRoot) return;
    std::vector<Rigidbody*> bodies;
    ragdollRoot->GetComponentsInChildren<Rigidbody>(bodies, true);
    Transform* animRoot = AnimatedRootObject()->transform();
    for (Rigidbody* rb : bodies) {
        Transform* anim = FindDeep(animRoot, rb->gameObject()->name());
        // The ragdoll can hang below the animated root, where the name search may find the body's
        // own object. Such a match is refused, since the body would then chase itself.
        if (!anim || anim->IsChildOf(ragdollRoot->transform())) {
            spdlog::warn("ActiveRagdoll '{}': no animated bone named '{}'", gameObject()->name(),
                         rb->gameObject()->name());
            continue;
        }
        Link& l = links_.emplace_back();
        l.body = rb;
        l.animated = anim;
        l.joint = rb->GetComponent<ConfigurableJoint>();
        const Quaternion ar = anim->rotation();
        // Both offsets are in the animated bone's frame, so body rotation = targetRot * rotOffset
        // and body position = targetPos + targetRot * posOffset. A body 0.2 above its bone in
        // world Y, with the bone turned 90 degrees about Z, stores (0.2, 0, 0). The pose at this
        // moment is what counts as aligned from now on.
        l.rotOffset = glm::normalize(glm::inverse(ar) * rb->transform()->rotation());
        l.posOffset = glm::inverse(ar) * (rb->transform()->position() - anim->position());
        // Gives a physics step that comes before the first LateUpdate a valid target.
        l.targetPos = anim->position();
        l.targetRot = ar;
        l.animDepth = Depth(anim);
        rb->followsTransform = false;
        rb->pushOwner_ = this;
        // One group per ragdoll: the object's id, folded into an int.
        rb->collisionGroup = selfCollision ? 0 : static_cast<int>(GetInstanceID() % 0x7fffffff) + 1;
    }
    // Root first (shallowest ragdoll bone), then parents before children for the mapping.
    std::stable_sort(links_.begin(), links_.end(),
                     [](const Link& a, const Link& b) { return a.animDepth < b.animDepth; });
    // Indices are resolved after the sort because sorting moves the links. -1 means no joint, or a
    // joint to a body that is not in links_; DriveJoints skips those.
    for (Link& l : links_) {
        l.parent = -1;
        Rigidbody* connected = l.joint ? l.joint->connectedBody.get() : nullptr;
        for (size_t i = 0; i < links_.size(); ++i)
            if (connected && links_[i].body.get() == connected) l.parent = static_cast<int>(i);
    }
}

void ActiveRagdoll::Reflect(Reflector& r) {
    r.Field("animatedRoot", animatedRoot);
    r.Field("ragdollRoot", ragdollRoot);
    r.Field("boneDescs", boneDescs);
    r.Field("muscleSpring", muscleSpring);
    r.Field("muscleDamper", muscleDamper);
    r.Field("limpDamper", limpDamper);
    r.Field("pinSpring", pinSpring);
    r.Field("pinDamper", pinDamper);
    r.Field("maxPinAcceleration", maxPinAcceleration);
    r.Field("ragdollDistance", ragdollDistance);
    r.Field("ragdollAngle", ragdollAngle);
    r.Field("teleportDistance", teleportDistance);
    r.Field("selfCollision", selfCollision);
    r.Field("kinematicFollow", kinematicFollow);
    r.Field("followDelay", followDelay);
    r.Field("freezeDelay", freezeDelay);
    r.Field("freezeSpeed", freezeSpeed);
    r.Field("limpSolverIterations", limpSolverIterations);
    r.Field("mergeKinematic", mergeKinematic);
    // The live state shows in dumps; the driver may connect or disconnect it.
    if (r.writing()) {
        r.json()["connected"] = connected_;
        r.json()["ragdolled"] = ragdolled_;
        r.json()["kinematic"] = kinematic_;
        r.json()["following"] = following_;
        r.json()["frozen"] = frozen_;
    } else if (r.reading() && r.input().contains("connected") && r.input()["connected"].is_boolean()) {
        const bool connected = r.input()["connected"].get<bool>();
        if (!valid_) {
            connected_ = connected;  // not built yet: the first build applies it
            ragdolled_ = ragdolled_ || !connected;
        } else if (connected != connected_) {
            setConnected(connected);
        }
    }
}

// ---- modes ----------------------------------------------------------------------

// Reconnected after lying limp, the body stands up dynamically; it follows kinematically
// again once it is steady on its animation.
void ActiveRagdoll::Connect() {
    // Testing initialized_ as well lets the first call through even if connected_ is already true,
    // so that the ragdoll gets built.
    if (connected_ && initialized_) return;
    connected_ = true;
    frozen_ = false;
    steadyTime_ = 0;
    // The skeleton may have moved far while the body was limp. Forgetting the old centre keeps
    // LateUpdate from turning that jump into a huge target velocity.
    hasTargetCentre_ = false;
    if (EnsureInitialized()) ApplyMode();
}

// Marks the body ragdolled even when the call returns early. The settling time restarts at zero,
// so a body that has just been let go has to lie still for the whole freezeDelay.
void ActiveRagdoll::Disconnect() {
    ragdolled_ = true;
    if (!connected_ && initialized_) return;
    connected_ = false;
    following_ = false;
    asleepTime_ = 0;
    if (EnsureInitialized()) ApplyMode();
}

void ActiveRagdoll::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic && initialized_) return;
    kinematic_ = kinematic;
    // Released on its animation, a connected body can follow it at once.
    following_ = !kinematic && connected_ && kinematicFollow;
    // Kinematic mode replaces the frozen pose; with the flag cleared, ApplyMode also resumes the
    // paused animation.
    if (kinematic) frozen_ = false;
    if (EnsureInitialized()) ApplyMode();
}

// Returns true when the bodies are dynamic and can react to a push, false when they are held
// kinematic or there is no ragdoll. A following or frozen body is released first, with both timers
// cleared so that it does not go straight back.
bool ActiveRagdoll::WakeForPush() {
    if (!EnsureInitialized() || kinematic_) return false;
    if (!following_ && !frozen_) return true;
    following_ = frozen_ = false;
    steadyTime_ = asleepTime_ = 0;
    ApplyMode();
    return true;
}

// One awake body is enough for false, and so is an empty link list; bodies that are gone are
// skipped.
bool ActiveRagdoll::isAsleep() const {
    if (frozen_) return true;
    for (const Link& l : links_)
        if (const Rigidbody* rb = l.body.get(); rb && !rb->IsSleeping()) return false;
    return !links_.empty();
}

// A frozen body shows one pose for as long as it lies there: the animation under it is
// paused (the animator component of the skeleton, found by its type name so that physics
// needs nothing of the animation module) and resumes when the body wakes.
void ActiveRagdoll::PauseAnimation(bool pause) {
    if (pause) {
        Component* animator = AnimatedRootObject()->GetComponentByTypeName("Animator");
        if (!animator) animator = gameObject()->GetComponentByTypeName("Animator");
        // An animator that is already off is not remembered, so one switched off elsewhere stays
        // off on waking. A second pause also returns here and keeps the animator remembered by the
        // first.
        if (!animator || !animator->enabled()) return;
        animator->setEnabled(false);
        pausedAnimator_ = animator;
        return;
    }
    if (Component* animator = pausedAnimator_.get(); animator && !animator->enabled())
        animator->setEnabled(true);
    // ApplyMode calls this with false on every unfrozen mode change; without clearing the
    // reference, a later call would turn on an animator that was switched off since.
    pausedAnimator_ = nullptr;
}

void ActiveRagdoll::ApplyMode() {
    PauseAnimation(frozen_);
    const bool fixed = kinematic_ || following_ || frozen_;
    // On its animation the body is one object in the world; a frozen one sleeps where it lies.
    const bool merged = mergeKinematic && (kinematic_ || following_) && !frozen_;
    for (Link& l : links_) {
        Rigidbody* rb = l.body.get();
        if (!rb) continue;
        // Turned dynamic before it leaves its merged object: it then rejoins the world as itself once.
        rb->setIsKinematic(fixed);
        rb->setMergeOwner(merged ? this : nullptr);
        // Connected muscles carry the body; limp bodies fall.
        rb->setUseGravity(!connected_);
        if (ConfigurableJoint* j = l.joint.get()) {
            j->rotationDriveMode = RotationDriveMode::Slerp;
            const float m = rb->mass();
            j->slerpDrive.positionSpring = connected_ ? muscleSpring * m : 0;
            j->slerpDrive.positionDamper = (connected_ ? muscleDamper : limpDamper) * m;
            if (!connected_) j->targetRotation = Quat::identity;
            // A limp body only has to hang together, not to hold a pose: fewer passes do.
            j->setSolverIterations(connected_ ? 0 : limpSolverIterations);
        }
        if (frozen_)
            rb->Sleep();
        else
            rb->WakeUp();
    }
}

// Uses the targets cached by LateUpdate, not the live skeleton. Velocities are cleared because a
// body keeping its old speed would leave the pose again at once.
void ActiveRagdoll::SnapToAnimation() {
    if (!EnsureInitialized()) return;
    for (Link& l : links_) {
        Rigidbody* rb = l.body.get();
        if (!rb) continue;
        rb->setPosition(l.targetPos + l.targetRot * l.posOffset);
        rb->setRotation(l.targetRot * l.rotOffset);
        rb->setVelocity(Vec3::zero);
        rb->setAngularVelocity(Vec3::zero);
    }
}

// ---- queries --------------------------------------------------------------------

Rigidbody* ActiveRagdoll::rootBody() const {
    return links_.empty() ? nullptr : links_[0].body.get();
}

Rigidbody* ActiveRagdoll::GetBody(int index) const {
    return index >= 0 && index < boneCount() ? links_[size_t(index)].body.get() : nullptr;
}

Transform* ActiveRagdoll::GetAnimatedBone(const Transform* ragdollBone) const {
    for (const Link& l : links_)
        if (l.body && l.body->transform() == ragdollBone) return l.animated.get();
    return nullptr;
}

Transform* ActiveRagdoll::GetRagdollBone(const Transform* animatedBone) const {
    for (const Link& l : links_)
        if (l.animated.get() == animatedBone) return l.body ? l.body->transform() : nullptr;
    return nullptr;
}

// ---- per step -------------------------------------------------------------------

void ActiveRagdoll::FixedUpdate() {
    // Takes the first path that applies: kinematic or following, frozen, connected, limp. Each
    // reports to the balancer, if there is one, and just the connected path applies forces.
    if (!EnsureInitialized()) return;
    const float dt = Time::fixedDeltaTime();
    Balancer* bal = balancer();
    const Vector3 targetVel = targetVelocity_;
    if (kinematic_ || following_) {
        FollowAnimation();
        ragdolled_ = false;
        if (bal) bal->Evaluate(Vec3::zero, connected_, false, dt);
        return;
    }
    if (frozen_) {
        ragdolled_ = true;
        if (bal) bal->Evaluate(Vec3::zero, false, true, dt);
        return;
    }
    float mass = 0;
    // The body's velocity relative to the animation's. If both move at 2 units per second the
    // result is 0, so walking along with the animation does not count as losing balance.
    const Vector3 balance = MassVelocity(mass) - targetVel;
    if (connected_) {
        float angle = 0;
        const float deviation = RootDeviation(angle);
        // Too far off for the springs to pull it back sensibly, so the body is placed on the
        // animation instead.
        if (deviation > teleportDistance) SnapToAnimation();
        DriveJoints();
        PinPositions(dt, targetVel);
        PinRotations(dt);
        // Off the animation: pushed away from it, or moving away from it faster than
        // the balancer can recover from.
        const bool offBalance = bal && Vec3::Magnitude(balance) > bal->threshold;
        ragdolled_ = deviation > ragdollDistance || angle > ragdollAngle || offBalance;
        if (bal) bal->Evaluate(balance, true, ragdolled_, dt);
        // Reads ragdolled_ and the balancer, so it comes after both have been handled for this
        // step.
        UpdateFollowing(deviation, dt);
        return;
    }
    ragdolled_ = true;
    if (bal) bal->Evaluate(balance, false, true, dt);
    UpdateFreezing(dt);
}

// Uses the same pose formula as SnapToAnimation, but goes through MovePose and leaves the
// velocities alone.
void ActiveRagdoll::FollowAnimation() {
    for (Link& l : links_)
        if (Rigidbody* rb = l.body.get())
            rb->MovePose(l.targetPos + l.targetRot * l.posOffset, l.targetRot * l.rotOffset);
}

// Back to kinematic following once the body has stood on its animation, unpushed, for a while.
void ActiveRagdoll::UpdateFollowing(float deviation, float dt) {
    const Balancer* bal = balancer();
    // Stricter than the limits that set ragdolled_, so the body does not flip between modes at the
    // border: with a ragdollDistance of 0.5 it must be within 0.2, and its balance speed must be
    // below half the threshold.
    const bool steady = kinematicFollow && !ragdolled_ && deviation < ragdollDistance * 0.4f &&
                        (!bal || (bal->isStanding && bal->balanceSpeed() < bal->threshold * 0.5f));
    // One unsteady step starts the wait again. With a followDelay of 1 and steps of 0.02, about 50
    // steady steps in a row are needed.
    steadyTime_ = steady ? steadyTime_ + dt : 0;
    if (steadyTime_ < followDelay) return;
    steadyTime_ = 0;
    following_ = true;
    ApplyMode();
}

// Settled: asleep, or its bones' mean speed (by mass) below freezeSpeed. A limb can jitter
// against its limits for ever without going anywhere, which keeps Bullet from putting it to sleep.
bool ActiveRagdoll::Settled() const {
    if (isAsleep()) return true;
    float sum = 0, mass = 0;
    for (const Link& l : links_)
        if (const Rigidbody* rb = l.body.get()) {
            sum += Vec3::Magnitude(rb->velocity()) * rb->mass();
            mass += rb->mass();
        }
    // Compares the mean speed without dividing. Masses 10 and 2 at speeds 0.01 and 0.5 give a sum
    // of 1.1; against a freezeSpeed of 0.1 the bound is 1.2, so the body is settled although its
    // light limb still jitters. Without mass it is not settled.
    return mass > 0 && sum < freezeSpeed * mass;
}

// Counts uninterrupted settled time and freezes the body after freezeDelay. ApplyMode then makes
// the bodies kinematic, puts them to sleep and pauses the animation.
void ActiveRagdoll::UpdateFreezing(float dt) {
    if (!Settled()) {
        asleepTime_ = 0;
        return;
    }
    asleepTime_ += dt;
    if (asleepTime_ < freezeDelay) return;
    asleepTime_ = 0;
    frozen_ = true;
    ApplyMode();
}

// The centre of mass the bodies would have on their targets. It uses the same weights as
// MassVelocity, so the velocities derived from the two can be subtracted.
Vector3 ActiveRagdoll::TargetCentre() const {
    Vector3 sum(0);
    float mass = 0;
    for (const Link& l : links_)
        if (const Rigidbody* rb = l.body.get()) {
            sum += (l.targetPos + l.targetRot * l.posOffset) * rb->mass();
            mass += rb->mass();
        }
    return mass > 0 ? sum / mass : sum;
}

Vector3 ActiveRagdoll::MassVelocity(float& totalMass) const {
    Vector3 sum(0);
    totalMass = 0;
    for (const Link& l : links_)
        if (const Rigidbody* rb = l.body.get()) {
            sum += rb->velocity() * rb->mass();
            totalMass += rb->mass();
        }
    return totalMass > 0 ? sum / totalMass : sum;
}

// How far the body is off its animated pose: the larger of the root's distance and the
// mass-weighted mean distance of all bones; `angle` is the root's rotation error.
float ActiveRagdoll::RootDeviation(float& angle) const {
    // Needs at least one link, which a true result of EnsureInitialized guarantees.
    const Link& root = links_[0];
    const Rigidbody* rb = root.body.get();
    // Leaves angle as the caller set it, so the caller has to initialise it.
    if (!rb) return 0;
    angle = Quat::Angle(rb->rotation(), root.targetRot * root.rotOffset);
    const float rootDistance =
        Vec3::Distance(rb->position(), root.targetPos + root.targetRot * root.posOffset);
    float sum = 0, mass = 0;
    for (const Link& l : links_)
        if (const Rigidbody* b = l.body.get()) {
            sum += Vec3::Distance(b->position(), l.targetPos + l.targetRot * l.posOffset) * b->mass();
            mass += b->mass();
        }
    return std::max(rootDistance, mass > 0 ? sum / mass : 0.f);
}

// Converts the target pose of each bone pair into the joint's own terms. A bone needs a parent
// link, since the drive acts on the rotation between the two.
void ActiveRagdoll::DriveJoints() {
    for (const Link& l : links_) {
        ConfigurableJoint* j = l.joint.get();
        if (!j || l.parent < 0 || !j->built()) continue;
        const Link& p = links_[size_t(l.parent)];
        const Quaternion desiredChild = l.targetRot * l.rotOffset;
        const Quaternion desiredParent = p.targetRot * p.rotOffset;
        const Quaternion rel = glm::inverse(desiredParent) * desiredChild;
        // Removes the rest rotation, so a pair in its rest pose yields identity; the next line
        // re-expresses what remains in the joint's axes.
        const Quaternion local = glm::inverse(j->restRelativeRotation()) * rel;
        j->targetRotation = glm::normalize(glm::inverse(j->jointBasis()) * local * j->jointBasis());
    }
}

// Every bone is pulled toward its animated place, the root hardest: pulling the root
// alone leaves the rest of the body swinging behind it.
void ActiveRagdoll::PinPositions(float dt, const Vector3& targetVel) {
    // The largest velocity change in one step: an acceleration limit of 100 with steps of 0.02
    // allows 2. A push stronger than that can carry the body off its animation.
    const float cap = maxPinAcceleration * dt;
    for (size_t i = 0; i < links_.size(); ++i) {
        const Link& l = links_[i];
        Rigidbody* rb = l.body.get();
        if (!rb) continue;
        const float k = i == 0 ? pinSpring : pinSpring * 0.25f;
        // Half the damper with a quarter of the spring keeps the damping ratio of the root,
        // because that ratio goes with the damper over the square root of the spring.
        const float d = i == 0 ? pinDamper : pinDamper * 0.5f;
        const Vector3 target = l.targetPos + l.targetRot * l.posOffset;
        const Vector3 v = rb->velocity();
        Vector3 dv = PdVelocity(v, target - rb->position(), targetVel, k, d, dt) - v;
        if (Vec3::Magnitude(dv) > cap) dv = Vec3::Normalized(dv) * cap;
        // dv is already a change of velocity, so it must not be applied as a force, which would
        // scale it by mass and step.
        rb->AddForce(dv, ForceMode::VelocityChange);
    }
}

// Every bone is turned toward its animated world rotation; a drive on the root alone
// would be diluted by the inertia of the whole chain hanging on it.
void ActiveRagdoll::PinRotations(float dt) {
    const float cap = maxPinAcceleration * 4 * dt;
    for (const Link& l : links_) {
        Rigidbody* rb = l.body.get();
        if (!rb) continue;
        const Vector3 w = rb->angularVelocity();
        const Vector3 err = RotationError(rb->rotation(), l.targetRot * l.rotOffset);
        // The damper's goal is zero spin, not the animation's own turning speed; here the root and
        // the other bones share the same gains.
        Vector3 dw = PdVelocity(w, err, Vector3(0), pinSpring, pinDamper, dt) - w;
        if (Vec3::Magnitude(dw) > cap) dw = Vec3::Normalized(dw) * cap;
        rb->AddTorque(dw, ForceMode::VelocityChange);
    }
}

// ---- after the frame's animation --------------------------------------------------

void ActiveRagdoll::LateUpdate() {
    if (!initialized_ || !valid_) return;
    // A limp body at rest shows the same pose every frame: nothing to do unless something else
    // (an animation, a script) moved the skeleton.
    if (!connected_ && !kinematic_ && isAsleep() && !MappingDisturbed()) {
        // The centre is not updated while the body rests, so the next measurement must start
        // afresh.
        hasTargetCentre_ = false;
        return;
    }
    // Has to come before MapToAnimated, which overwrites the skeleton; the other way round, the
    // bodies' own pose would be taken for the animation.
    CacheTargets(false);
    // The animated pose moves once per frame; its speed is measured over the frame.
    const Vector3 centre = TargetCentre();
    const float dt = Time::deltaTime();
    // A centre that moved 0.05 in a frame of 0.025 gives 2 units per second. A zero-length frame
    // keeps the previous velocity.
    if (hasTargetCentre_ && dt > 0) targetVelocity_ = (centre - targetCentre_) / dt;
    targetCentre_ = centre;
    hasTargetCentre_ = true;
    // In the other modes the skeleton keeps showing the animation itself.
    if (!kinematic_ && !following_ && (ragdolled_ || !connected_)) MapToAnimated();
}

void ActiveRagdoll::CacheTargets(bool force) {
    for (Link& l : links_) {
        Transform* a = l.animated.get();
        if (!a) continue;
        Vector3 p;
        Quaternion q;
        a->GetPositionAndRotation(p, q);
        // A bone still where the mapping left it was not animated this frame: keep its target.
        if (!force && l.mapped && !Moved(l.mappedPos, l.mappedRot, p, q)) continue;
        l.targetPos = p;
        l.targetRot = q;
        // The pose comes from the animation again, until MapToAnimated next writes this bone.
        l.mapped = false;
    }
}

void ActiveRagdoll::MapToAnimated() {
    for (size_t i = 0; i < links_.size(); ++i) {
        Link& l = links_[i];
        Transform* a = l.animated.get();
        const Rigidbody* rb = l.body.get();
        if (!a || !rb) continue;
        // The inverse of the target formula: the bone's rotation is the body's with rotOffset
        // taken off. Links run from parents to children, so turning a parent does not spoil a
        // child that was already set.
        const Quaternion q = rb->rotation() * glm::inverse(l.rotOffset);
        // The root alone is positioned. The other bones are just turned and keep their local
        // offsets, so small gaps in the joints do not stretch the skeleton.
        if (i == 0)
            a->SetPositionAndRotation(rb->position() - q * l.posOffset, q);
        else
            a->setRotation(q);
    }
    for (Link& l : links_)
        if (Transform* a = l.animated.get()) {
            // Stored as read back, not as computed, so that rounding in the transforms is not
            // mistaken for movement later.
            a->GetPositionAndRotation(l.mappedPos, l.mappedRot);
            l.mappedLocalPos = a->localPosition();
            l.mappedLocalRot = a->localRotation();
            l.mapped = true;
        }
}

// Local poses are compared for every bone; the root's world pose as well, since the skeleton
// moves with the object it hangs from.
bool ActiveRagdoll::MappingDisturbed() const {
    for (size_t i = 0; i < links_.size(); ++i) {
        const Link& l = links_[i];
        const Transform* a = l.animated.get();
        if (!a) continue;
        // A bone that was not mapped yet counts as disturbed, so a body already asleep is still
        // written to the skeleton once before LateUpdate starts to skip it.
        if (!l.mapped || Moved(l.mappedLocalPos, l.mappedLocalRot, a->localPosition(), a->localRotation()))
            return true;
        if (i == 0 && Moved(l.mappedPos, l.mappedRot, a->position(), a->rotation())) return true;
    }
    return false;
}

}  // namespace engine
