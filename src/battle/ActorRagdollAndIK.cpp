/*
 * Couples the simulated body to the enemy's state machine and to the terrain. The three engine
 * passes share members: PlaceFoot records where each foot met the ground, FollowGround turns those
 * hits and its own probe into the root's height and counts _groundTime, and UpdateStates reads
 * _groundTime to decide when a fainted enemy may rise. RagdollShift links the two skeletons, the
 * animated one and the physical one, so that probes happen where the body really is. A missing
 * actor, ragdoll or balancer switches off the state rules only; ground following still runs.
 */
#include "battle/ActorRagdollAndIK.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/Actor.h"
#include "common/GameHelper.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using engine::Vector3;

void ActorRagdollAndIK::Awake() {
    GameHelper::SetupLayers();
    actor = gameObject()->GetComponentInParent<Actor>();
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    ragdoll = gameObject()->GetComponentInChildren<engine::ActiveRagdoll>(true);
    balancer = gameObject()->GetComponentInChildren<engine::Balancer>(true);
    // A model without a balancer cannot faint or get up; it stays inert rather than failing mid-level.
    if (!balancer) spdlog::error("{}: {}", gameObject()->name(), engine::ActiveRagdoll::kNoBalancer);
}

// With isStanding cleared, UpdateStates can neither knock the enemy over again nor finish a get-up
// until the balancer reports it standing.
void ActorRagdollAndIK::ToPuppet() {
    if (ragdoll) ragdoll->Disconnect();
    if (balancer) balancer->isStanding = false;
    spdlog::debug("{} => puppet", gameObject()->name());
}

// ---- state rules, after every frame

void ActorRagdollAndIK::LateUpdate() {
    if (actor && ragdoll && balancer) UpdateStates();
}

void ActorRagdollAndIK::UpdateStates() {
    // Connected means the ragdoll still follows the animation: here the enemy can die, finish
    // getting up or be knocked over. Once disconnected, only the get-up rule further down applies.
    if (ragdoll->isConnected()) {
        const float v = balancer->balanceSpeed();
        if (!actor->IsAliving()) {
            // A head shot keeps the body up a moment before it drops.
            if (actor->DeadByHead)
                ScheduleLimp();
            else
                ragdoll->Disconnect();
        } else if (actor->state == ActorState::GetUp) {
            // The body matches the get-up clip while it still lies on the ground; it walks
            // once the clip is over, and its own get-up motion never knocks it over again.
            if (balancer->isStanding && GetUpClipDone()) actor->ToState(ActorState::Walk);
        } else if (balancer->isStanding && ragdoll->isRagdolled() && v > balancer->threshold) {
            actor->ToFaint();
        }
        return;
    }
    // _groundTime grows only while the ragdoll is disconnected and ground is found, so the wait
    // restarts whenever the body is in the air.
    if (actor->state == ActorState::Faint && _groundTime >= kGetUpGroundTime && ragdoll->isRagdolled()) {
        actor->ToState(ActorState::GetUp);
        if (animator) animator->SetTrigger("GetUp");
        // Reconnecting also makes FollowGround reset _groundTime to zero, so the next faint waits
        // its full time again.
        ragdoll->Connect();
    }
}

// During a blend the current state can still be the one being left, so a transition counts as not
// done. Without an animator there is no clip to wait for.
bool ActorRagdollAndIK::GetUpClipDone() const {
    if (!animator) return true;
    if (animator->IsInTransition(0)) return false;
    return !animator->GetCurrentAnimatorStateInfo(0).IsName(kGetUpState);
}

void ActorRagdollAndIK::ScheduleLimp() {
    // UpdateStates calls this on every frame until the ragdoll disconnects; the flag, which is
    // never cleared, lets only the first call start the delay.
    if (limpScheduled_) return;
    limpScheduled_ = true;
    // The pointer is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, while the captures would die with the temporary lambda at the first wait.
    StartRoutine([](ActorRagdollAndIK* self) -> engine::Routine {
        co_await engine::WaitForSeconds{kHeadShotLimpDelay};
        if (self->ragdoll) self->ragdoll->Disconnect();
    }(this));
}

// ---- root height, every physics step

Vector3 ActorRagdollAndIK::RagdollShift(bool keepY) const {
    if (!ragdoll || !ragdoll->isRagdolled()) return engine::Vec3::zero;
    engine::Rigidbody* root = ragdoll->rootBody();
    if (!root) return engine::Vec3::zero;
    engine::Transform* animated = ragdoll->GetAnimatedBone(root->transform());
    if (!animated) return engine::Vec3::zero;
    Vector3 s = root->position() - animated->position();
    if (!keepY) s.y = 0;
    return s;
}

void ActorRagdollAndIK::FixedUpdate() {
    FollowGround(engine::Time::fixedDeltaTime());
}

void ActorRagdollAndIK::FollowGround(float dt) {
    const Vector3 s = RagdollShift(false);
    Vector3 p = transform()->position() + s;
    if (IsCheckGround) {
        Vector3 point, normal;
        // The ray starts 0.5 above the root and is 0.6 long, so it finds ground down to 0.1 below
        // the root.
        const bool hit = Probe(p + Vector3(0, 0.5f, 0), Vector3(0, -0.6f, 0), point, normal);
        if (hit || _leftFootHit.Success || _rightFootHit.Success) {
            _velocity = engine::Vec3::zero;
            float heights[3];
            int n = 0;
            if (_leftFootHit.Success) heights[n++] = _leftFootHit.Position.y;
            if (_rightFootHit.Success) heights[n++] = _rightFootHit.Position.y;
            if (hit) heights[n++] = point.y;
            const float target = RootTargetHeight(heights, n, _footUpperLimit);
            // At the default speed of 4, a physics step of 0.02 s moves the root by at most 0.08,
            // which smooths steps and kerbs.
            p.y = StepTowards(p.y, target, _upDownVelocity * dt);
            _groundTime = ragdoll && ragdoll->isConnected() ? 0.f : _groundTime + dt;
        } else {
            // With no ground under the root or either foot the enemy falls, gaining speed each
            // step until a hit zeroes _velocity.
            _velocity += engine::Physics::gravity() * dt;
            p += _velocity * dt;
            _groundTime = 0;
        }
    }
    // Takes the horizontal shift out again: it only chose where to probe and must not move the
    // root sideways.
    transform()->setPosition(p - s);
}

// Needs at least one height, which the caller ensures. With a limit of 0.4, heights 0 and 0.3 give
// 0, while 0 and 1 give 0.6.
float ActorRagdollAndIK::RootTargetHeight(const float* heights, int count, float footUpperLimit) {
    const auto [lo, hi] = std::minmax_element(heights, heights + count);
    return std::max(*lo, *hi - footUpperLimit);
}

float ActorRagdollAndIK::StepTowards(float y, float target, float maxStep) {
    return engine::Mathf::MoveTowards(y, target, maxStep);
}

// The length of direction is the reach of the ray. On a miss, point and normal stay unset, so
// callers must check the result first.
bool ActorRagdollAndIK::Probe(const Vector3& from, const Vector3& direction, Vector3& point,
                              Vector3& normal) const {
    const float length = engine::Vec3::Magnitude(direction);
    if (length <= 0) return false;
    // The enemy's own bodies are left out of the ray, not tested and then thrown away.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, direction / length, hit, length,
                                  GameHelper::SceneLayerMasks | GameHelper::FireObjectsLayerMasks,
                                  engine::QueryTriggerInteraction::Ignore, transform()))
        return false;
    point = hit.point;
    normal = hit.normal;
    return true;
}

// ---- feet, in the animation's IK pass

float ActorRagdollAndIK::FootWeight(float d, float weightDistance) {
    if (d > 0) return 1.f;
    return engine::Mathf::Clamp01((d + weightDistance) / weightDistance);
}

bool ActorRagdollAndIK::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnAnimatorIK") return false;
    if (const int* layer = std::any_cast<int>(&arg)) OnAnimatorIK(*layer);
    return true;
}

void ActorRagdollAndIK::OnAnimatorIK(int layer) {
    if (layer != 0 || !animator) return;
    const Vector3 k = -RagdollShift(true);
    PlaceFoot(animator->GetBoneTransform(engine::HumanBodyBones::LeftFoot), _leftFootHit,
              static_cast<int>(engine::AvatarIKGoal::LeftFoot), k);
    PlaceFoot(animator->GetBoneTransform(engine::HumanBodyBones::RightFoot), _rightFootHit,
              static_cast<int>(engine::AvatarIKGoal::RightFoot), k);
}

// Subtracting k moves the animated foot to where the physical body is; the probe runs there, and
// adding k brings the goal back to the animated skeleton.
void ActorRagdollAndIK::PlaceFoot(engine::Transform* foot, FootHit& hit, int goalIndex, const Vector3& k) {
    if (!foot) {
        // FollowGround trusts Position only while Success is set, so a foot that is gone must not
        // leave an old hit behind.
        hit.Success = false;
        return;
    }
    const auto goal = static_cast<engine::AvatarIKGoal>(goalIndex);
    const Vector3 o = foot->position() - k;
    const Vector3 from(o.x, transform()->position().y + kCastFrom, o.z);
    Vector3 point, normal;
    // The ray starts 1 above the root and is 1.4 long by default, reaching 0.4 below it.
    hit.Success = Probe(from, Vector3(0, -(1.f - _footLowerLimit), 0), point, normal);
    if (!hit.Success) return;
    hit.Position = point;
    const engine::Quaternion q = engine::Quat::FromToRotation(engine::Vec3::up, normal);
    const Vector3 offset(0, _footOffset, 0);
    // The offset of -0.11 gives the sole's height from the foot bone: a bone 0.11 above the
    // contact yields zero and thus full weight.
    const float w = FootWeight(point.y - (o.y + _footOffset), _footWeightDistance);
    animator->SetIKPosition(goal, point - q * offset + k);
    animator->SetIKRotation(goal, transform()->rotation() * q);
    animator->SetIKPositionWeight(goal, w);
    animator->SetIKRotationWeight(goal, w);
}

void ActorRagdollAndIK::Reflect(engine::Reflector& r) {
    r.Field("_footOffset", _footOffset);
    r.Field("_footUpperLimit", _footUpperLimit);
    r.Field("_footLowerLimit", _footLowerLimit);
    r.Field("_footWeightDistance", _footWeightDistance);
    r.Field("_upDownVelocity", _upDownVelocity);
    r.Field("IsCheckGround", IsCheckGround);
    r.Field("_groundTime", _groundTime);
}
