/*
 * Runs an AnimatorController's layers on an object's bones. Each Tick advances the layer players,
 * which report state changes and clip events back through the Listener methods, then sends the
 * queued events, puts the bones back at rest, samples the layers in order and solves IK on the
 * result. Layers, weights, parameters and behaviours are rebuilt together by ApplyController and
 * share the controller's layer and state indices. A controller set during Tick waits until the
 * step is over, since the players and queued events point into the old one.
 */
#include "platform/animation/Animator.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/animation/TwoBoneIK.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
// The three joints of a limb from the body outwards; IK bends it at the middle one.
struct Limb {
    HumanBodyBones root, middle, end;
};
// Indexed by AvatarIKGoal in SolveGoal, so the rows must stay in the order of that enum.
constexpr Limb kLimbs[kIKGoalCount] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};
// Room made up front so that usual frames queue events without allocating; more than this still
// fit, as the vector grows.
constexpr size_t kEventReserve = 16;

}  // namespace

Animator::Animator() {
    pendingEvents_.reserve(kEventReserve);
}
// Defined here, where StateMachineBehaviour is a complete type, because the unique_ptrs in
// behaviours_ need that to delete it.
Animator::~Animator() = default;

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (ticking_) {
        // Behaviours and event receivers run inside Tick; swap once it is done.
        pendingController_ = std::move(controller);
        // A flag of its own, because null is a valid pending controller and means removing the
        // current one. With several calls in one Tick the last wins, and until the swap
        // runtimeAnimatorController() still returns the old controller.
        swapPending_ = true;
        return;
    }
    ApplyController(std::move(controller));
}

// A failed load still goes through: the Animator is then left without a controller rather than
// with its previous one.
bool Animator::SetControllerPath(const std::string& path) {
    auto c = Resources::Load<AnimatorController>(path);
    setRuntimeAnimatorController(c);
    return c != nullptr;
}

void Animator::ApplyController(std::shared_ptr<const AnimatorController> controller) {
    // Comes first because all that follows is built from it, and the layer players keep pointers
    // to its layer definitions, which controller_ keeps alive.
    controller_ = std::move(controller);
    controllerPath_ = controller_ ? controller_->name() : std::string();
    parameters_.Reset(controller_.get());
    layers_.clear();
    layerWeights_.clear();
    // Goals set for the old controller don't carry over.
    goals_ = {};
    if (controller_) {
        const auto& defs = controller_->layers();
        layers_.resize(defs.size());
        for (size_t i = 0; i < defs.size(); ++i) {
            layers_[i].Reset(&defs[i], static_cast<int>(i));
            // The base layer gets full weight whatever its definition says. Weights set earlier
            // with SetLayerWeight are lost here.
            layerWeights_.push_back(i == 0 ? 1.f : defs[i].weight);
        }
    }
    CreateBehaviours();
    // Bones are looked up at the next Tick, not here, so the hierarchy may still be completed in
    // between.
    bindPending_ = true;
}

void Animator::CreateBehaviours() {
    behaviours_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers()) {
        auto& perState = behaviours_.emplace_back();
        for (const auto& state : layer.states) {
            // Added even for a state without behaviours: ForBehaviours indexes by state number, so
            // a skipped entry would shift the ones after it.
            auto& list = perState.emplace_back();
            for (const auto& entry : state.behaviours) {
                auto b = StateMachineBehaviourRegistry::Create(entry.type);
                if (!b) {
                    spdlog::warn("animator '{}': unknown state behaviour '{}' on state '{}'",
                                 controller_->name(), entry.type, state.name);
                    continue;
                }
                // The controller is const and shared between Animators, so the fields are read
                // from a copy. Each Animator creates its own behaviours, and what they store isn't
                // shared either.
                nlohmann::json fields = entry.fields;
                Reflector r(fields, Reflector::Mode::Read, gameObject(), controller_->name());
                b->Reflect(r);
                list.push_back(std::move(b));
            }
        }
    }
}

// Drops both lookups: the clip targets are bound again at the next Tick, the humanoid bones at the
// next GetBoneTransform.
void Animator::Rebind() {
    bindPending_ = true;
    bonesResolved_ = false;
}

void Animator::Tick(float dt) {
    if (!controller_ || dt <= 0) return;
    // A local owner for the whole step.
    const auto keep = controller_;  // events and behaviours point into it
    ticking_ = true;
    if (bindPending_) BindBones();
    const float step = dt * speed;
    for (auto& l : layers_) l.Advance(step, parameters_, *this);
    // Before sampling, so that a state started by a receiver can already show in this frame's
    // pose.
    DispatchEvents();
    // Must come between the events and the sampling: layers blend into the bones' current values,
    // and without the reset a partial weight would build up from frame to frame.
    RestoreRestPose();
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].Sample(layerWeights_[i]);
    // A second loop, so IK works on the pose of all layers together and no later layer overwrites
    // the solved limbs.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (controller_->layers()[i].ikPass) RunIKPass(static_cast<int>(i));
    ticking_ = false;
    if (swapPending_) {
        swapPending_ = false;
        // ticking_ is already false here, and the old controller lives until keep goes out of
        // scope.
        ApplyController(std::move(pendingController_));
    }
}

void Animator::BindBones() {
    bindPending_ = false;
    rest_.clear();
    for (auto& l : layers_) {
        l.Bind(transform());
        l.ForEachAnimatedBone([&](Transform* bone, int channels) {
            // A bone moved by several layers gets one entry with the channels merged. If one layer
            // turns it (1) and another moves it (2), the entry holds 3 and both are restored. A
            // second entry would restore the same bone twice.
            auto it =
                std::find_if(rest_.begin(), rest_.end(), [&](const RestPose& r) { return r.bone == bone; });
            if (it != rest_.end()) {
                it->channels |= channels;
                return;
            }
            rest_.push_back(
                {bone, channels, bone->localPosition(), bone->localRotation(), bone->localScale()});
        });
    }
}

void Animator::RestoreRestPose() {
    for (const RestPose& r : rest_) {
        Transform* bone = r.bone.get();
        if (!bone) continue;
        // Bit 1 is rotation, 2 position, 4 scale. Channels that no clip animates are left alone,
        // so values that game code writes there survive.
        if (r.channels & 1) bone->setLocalRotation(r.rotation);
        if (r.channels & 2) bone->setLocalPosition(r.position);
        if (r.channels & 4) bone->setLocalScale(r.scale);
    }
}

void Animator::DispatchEvents() {
    // Receivers may start states that raise more events; those wait for the next frame.
    for (size_t i = 0; i < pendingEvents_.size(); ++i) {
        // Indexed rather than iterated, because a push_back during SendMessage could reallocate
        // the list and invalidate iterators.
        const AnimationEvent* e = pendingEvents_[i];
        gameObject()->SendMessage(e->functionName, e->MessageArgument());
    }
    pendingEvents_.clear();
}

void Animator::OnClipEvent(const AnimationEvent& e) {
    // Only queued: the layers are still advancing, and a receiver may call Play or CrossFade on
    // them.
    pendingEvents_.push_back(&e);
}

template <class Fn>
void Animator::ForBehaviours(int layer, int state, Fn&& fn) {
    // A layer without a current state reports a negative index, and there is nothing to call for
    // it.
    if (layer < 0 || static_cast<size_t>(layer) >= behaviours_.size() || state < 0) return;
    auto& list = behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    if (list.empty()) return;
    const auto& player = layers_[static_cast<size_t>(layer)];
    // The destination is tested first, so a state fading into itself reports the incoming run.
    // With current 2 and next 5, a call for 5 gets NextInfo, one for 2 CurrentInfo, and one for a
    // state in neither place InfoOf.
    AnimatorStateInfo info = player.nextState() == state      ? player.NextInfo()
                             : player.currentState() == state ? player.CurrentInfo()
                                                              : player.InfoOf(state);
    for (auto& b : list) fn(*b, info);
}

void Animator::OnStateEnter(int layer, int state) {
    ForBehaviours(layer, state, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) {
        b.OnStateEnter(*this, i, layer);
    });
}

void Animator::OnStateExit(int layer, int state) {
    ForBehaviours(layer, state, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) {
        b.OnStateExit(*this, i, layer);
    });
}

void Animator::OnStateUpdate(int layer, int state) {
    ForBehaviours(layer, state, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) {
        b.OnStateUpdate(*this, i, layer);
    });
}

bool Animator::Resolve(std::string_view state, int& layer, int& index) const {
    if (!controller_) return false;
    const int count = static_cast<int>(layers_.size());
    // A negative layer searches them all, otherwise just the one given. With 3 layers, -1 tries 0
    // to 2 and 1 tries only 1, while 5 gives an empty range and ends in the warning. On success
    // `layer` holds the layer found, which callers then use as an index.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : std::min(layer + 1, count)); ++l) {
        index = controller_->FindState(l, state);
        if (index >= 0) {
            layer = l;
            return true;
        }
    }
    spdlog::warn("animator on '{}': no state '{}' in '{}'", transform()->HierarchyPath(), state,
                 controller_->name());
    return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    if (Resolve(state, layer, index)) layers_[static_cast<size_t>(layer)].Play(index, normalizedTime, *this);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    int index = -1;
    if (!Resolve(state, layer, index)) return;
    auto& player = layers_[static_cast<size_t>(layer)];
    // Turns the fraction into seconds: 0.25 of a current state 2 s long fades for 0.5 s. A
    // negative fraction counts as 0, and with no current state there is nothing to fade from, so
    // the change is immediate.
    const float seconds = player.currentState() >= 0
                              ? std::max(0.f, normalizedDuration) * player.StateLength(player.currentState())
                              : 0;
    player.CrossFade(index, seconds, normalizedTime, *this);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTime) {
    int index = -1;
    if (Resolve(state, layer, index))
        layers_[static_cast<size_t>(layer)].CrossFade(index, std::max(0.f, seconds), normalizedTime, *this);
}

// A trigger is kept as a bool parameter, so SetBool and GetBool work on the same value.
void Animator::SetTrigger(std::string_view n) {
    parameters_.SetBool(parameters_.Index(n), true);
}
void Animator::ResetTrigger(std::string_view n) {
    parameters_.SetBool(parameters_.Index(n), false);
}
void Animator::SetBool(std::string_view n, bool v) {
    parameters_.SetBool(parameters_.Index(n), v);
}
bool Animator::GetBool(std::string_view n) const {
    return parameters_.GetBool(parameters_.Index(n));
}
void Animator::SetInteger(std::string_view n, int v) {
    parameters_.SetInt(parameters_.Index(n), v);
}
int Animator::GetInteger(std::string_view n) const {
    return parameters_.GetInt(parameters_.Index(n));
}
void Animator::SetFloat(std::string_view n, float v) {
    parameters_.SetFloat(parameters_.Index(n), v);
}
float Animator::GetFloat(std::string_view n) const {
    return parameters_.GetFloat(parameters_.Index(n));
}

// A layer out of range, as any is without a controller, gives a default info, so callers needn't
// check first.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].CurrentInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].NextInfo() : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[static_cast<size_t>(layer)].inTransition();
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    const auto& defs = controller_->layers();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layerWeights_[static_cast<size_t>(layer)] : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer always plays in full.
    if (ValidLayer(layer) && layer > 0) layerWeights_[static_cast<size_t>(layer)] = Mathf::Clamp01(weight);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    if (!bonesResolved_) {
        // Set before the search, so a missing bone is logged once and then stays null in the
        // cache. Code that edits humanBones directly must call Rebind to have it read again.
        bonesResolved_ = true;
        boneCache_ = {};
        for (const auto& [name, path] : humanBones) {
            const auto b = HumanBoneFromName(name);
            if (!b) {
                spdlog::warn("animator on '{}': '{}' is not a humanoid bone", transform()->HierarchyPath(),
                             name);
                continue;
            }
            Transform* t = path.empty() ? transform() : transform()->Find(path);
            if (!t)
                spdlog::warn("animator on '{}': bone {} has no node '{}'", transform()->HierarchyPath(), name,
                             path);
            boneCache_[static_cast<size_t>(*b)] = t;
        }
    }
    return boneCache_[static_cast<size_t>(i)].get();
}

void Animator::SetIKPosition(AvatarIKGoal g, const Vector3& p) {
    goals_[static_cast<size_t>(g)].position = p;
}
void Animator::SetIKRotation(AvatarIKGoal g, const Quaternion& q) {
    goals_[static_cast<size_t>(g)].rotation = q;
}
// Takes effect only when set while OnAnimatorIK is handled, since RunIKPass zeroes the weights
// just before. Values are clamped: 1.5 becomes 1.
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<size_t>(g)].positionWeight = Mathf::Clamp01(w);
}
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<size_t>(g)].rotationWeight = Mathf::Clamp01(w);
}
void Animator::SetIKHintPosition(AvatarIKGoal g, const Vector3& hint) {
    goals_[static_cast<size_t>(g)].hint = hint;
    goals_[static_cast<size_t>(g)].hasHint = true;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal g) const {
    return goals_[static_cast<size_t>(g)].position;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal g) const {
    return goals_[static_cast<size_t>(g)].rotation;
}
float Animator::GetIKPositionWeight(AvatarIKGoal g) const {
    return goals_[static_cast<size_t>(g)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal g) const {
    return goals_[static_cast<size_t>(g)].rotationWeight;
}

void Animator::RunIKPass(int layer) {
    // Goals are shared by all layers, so without this a layer whose receiver sets nothing would
    // solve the previous layer's goals again. Positions and rotations are kept, but have no effect
    // at weight 0.
    for (auto& g : goals_) {
        g.positionWeight = g.rotationWeight = 0;
        g.hasHint = false;
    }
    // The argument holds an int, and a receiver must take it out as exactly that type.
    gameObject()->SendMessage("OnAnimatorIK", std::any(layer));
    for (int g = 0; g < kIKGoalCount; ++g) SolveGoal(static_cast<AvatarIKGoal>(g));
}

void Animator::SolveGoal(AvatarIKGoal goal) {
    const IKGoalState& g = goals_[static_cast<size_t>(goal)];
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) return;
    const Limb& limb = kLimbs[static_cast<size_t>(goal)];
    Transform* root = GetBoneTransform(limb.root);
    Transform* middle = GetBoneTransform(limb.middle);
    Transform* end = GetBoneTransform(limb.end);
    // All three joints must be mapped, even for a goal that only turns the end.
    if (!root || !middle || !end) return;
    if (g.positionWeight > 0)
        TwoBoneIK::Solve(*root, *middle, *end, g.position, g.positionWeight, g.hasHint ? &g.hint : nullptr);
    // After the position solve, which turns the joints above and carries the end along. A weight
    // of 0.5 goes halfway from the resulting rotation to the goal's.
    if (g.rotationWeight > 0) end->setRotation(Quat::Slerp(end->rotation(), g.rotation, g.rotationWeight));
}

void Animator::OnEnable() {
    if (auto* sys = AnimationSystem::Current()) sys->Add(this);
}

void Animator::OnDisable() {
    if (auto* sys = AnimationSystem::Current()) sys->Remove(this);
}

// The system holds plain pointers, so a destroyed Animator must be taken off its list.
void Animator::OnDestroy() {
    OnDisable();
}

void Animator::Reflect(Reflector& r) {
    std::string path = controllerPath_;
    r.Field("controller", path);
    // Reading the same path again doesn't restart the state machine. After a failed load
    // controllerPath_ is empty, so the next read tries again.
    if (r.reading() && path != controllerPath_) SetControllerPath(path);
    r.Field("speed", speed);
    const auto bones = humanBones;
    r.Field("humanBones", humanBones);
    // A changed map makes the next GetBoneTransform look the bones up again.
    if (r.reading() && bones != humanBones) bonesResolved_ = false;
    if (r.writing() && !layers_.empty()) {
        // What the base layer plays, for dumps and scripted checks.
        const AnimatorStateInfo info = layers_[0].CurrentInfo();
        // Written only; reading doesn't restore the playing state.
        std::string state(info.name), next(layers_[0].NextInfo().name);
        float normalizedTime = info.normalizedTime;
        r.Field("state", state);
        r.Field("nextState", next);
        r.Field("normalizedTime", normalizedTime);
    }
}

}  // namespace engine
