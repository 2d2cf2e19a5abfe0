/*
 * Runs one animator layer as a state machine. Each Advance moves the clip time of the current
 * state, and of the next one during a cross-fade, finishes a fade that has run its length, then
 * looks for one transition to take. Play and CrossFade change states on request, and transitions
 * go through CrossFade too, so both routes report enters and exits to the Listener alike. Reset
 * has to come first, then Bind, because Reset drops the bone bindings that Sample needs to write a
 * pose.
 */
#include "platform/animation/AnimatorLayerPlayer.h"

#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
// Starts just before zero so that events keyed at 0 fire on the first frame.
constexpr float kBeforeStart = -1e-6f;
}  // namespace

// `def` must not be null and its default state must be a valid index. No listener is at hand here,
// so the default state's enter is left pending for the first Advance.
void AnimatorLayerPlayer::Reset(const AnimatorLayerDef* def, int layerIndex) {
    def_ = def;
    layer_ = layerIndex;
    inTransition_ = false;
    next_ = {};
    Begin(current_, def->defaultState, 0);
    enterPending_ = true;
    bindings_.clear();
}

void AnimatorLayerPlayer::Bind(Transform* root) {
    bindings_.clear();
    for (const auto& s : def_->states) {
        std::vector<Ref<Transform>> bones;
        if (s.clip)
            for (const auto& curve : s.clip->bones())
                bones.emplace_back(curve.path.empty() ? root : root->Find(curve.path));
        // Pushed even for a state without a clip, so that bindings_ stays indexed by state number
        // and each inner list by curve number.
        bindings_.push_back(std::move(bones));
    }
}

const AnimatorStateDef& AnimatorLayerPlayer::Def(int state) const {
    return def_->states[static_cast<size_t>(state)];
}

// The state must have a clip. A curve with rotation and scale keys but no position keys gives 1 |
// 4 = 5.
int AnimatorLayerPlayer::ChannelsOf(int state, size_t curve) const {
    const BoneCurve& c = Def(state).clip->bones()[curve];
    return (c.rotation.empty() ? 0 : 1) | (c.position.empty() ? 0 : 2) | (c.scale.empty() ? 0 : 4);
}

// A 2 second clip at speed 2 or -2 lasts 1 second. A speed near zero would blow up the division,
// so the plain clip length is returned instead.
float AnimatorLayerPlayer::StateLength(int state) const {
    const auto& s = Def(state);
    const float speed = std::abs(s.speed);
    return speed > 1e-6f ? s.clipLength() / speed : s.clipLength();
}

AnimatorStateInfo AnimatorLayerPlayer::InfoOf(int state) const {
    if (!def_ || state < 0) return {};
    const auto& s = Def(state);
    return {s.name, s.nameHash, 0, StateLength(state), s.speed, s.loop};
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Playing& p) const {
    AnimatorStateInfo info = InfoOf(p.state);
    if (p.state >= 0) info.normalizedTime = std::max(0.f, p.time) / Def(p.state).clipLength();
    return info;
}

// Scales by the clip length and not by StateLength, since Playing counts clip seconds: 0.5 in a 2
// second clip starts at 1, whatever the speed.
void AnimatorLayerPlayer::Begin(Playing& p, int state, float normalizedTime) {
    p.state = state;
    p.time = normalizedTime * Def(state).clipLength();
    p.previous = p.time + kBeforeStart;
}

void AnimatorLayerPlayer::Step(Playing& p, float dt, Listener& listener) {
    const auto& s = Def(p.state);
    p.previous = p.time;
    // Time is not wrapped at the clip's end, which lets normalizedTime and the exit-time test
    // count whole passes. A negative speed runs it backwards.
    p.time += dt * s.speed;
    if (s.clip)
        s.clip->ForEachEvent(p.previous, p.time, s.loop,
                             [&](const AnimationEvent& e) { listener.OnClipEvent(e); });
}

void AnimatorLayerPlayer::Advance(float dt, AnimatorParameters& params, Listener& listener) {
    if (!def_ || current_.state < 0) return;
    if (enterPending_) {
        enterPending_ = false;
        listener.OnStateEnter(layer_, current_.state);
    }
    Step(current_, dt, listener);
    if (inTransition_) {
        Step(next_, dt, listener);
        transitionTime_ += dt;
        if (transitionTime_ >= transitionLength_) {
            const int old = current_.state;
            // The new current state keeps the time it gathered during the fade, so its clip goes
            // on without a restart.
            current_ = next_;
            inTransition_ = false;
            listener.OnStateExit(layer_, old);
        }
    }
    // Runs after a finished fade is settled, so a transition out of the state just reached can
    // fire in the same frame. Updates come last, so a state entered here hears its enter first.
    TryTransitions(params, listener);
    listener.OnStateUpdate(layer_, current_.state);
    if (inTransition_) listener.OnStateUpdate(layer_, next_.state);
}

bool AnimatorLayerPlayer::ExitTimeReached(float exitTime) const {
    const float len = Def(current_.state).clipLength();
    // With exit time 0.9, a frame from 1.85 to 1.95 passes gives floor(0.95) = 0 < floor(1.05) = 1
    // and fires; the next, from 1.95 to 2.05, gives 1 and 1 and does not.
    const float was = current_.previous / len, now = current_.time / len;
    // On a looping state an exit time below one comes round every pass.
    if (Def(current_.state).loop && exitTime < 1)
        return std::floor(was - exitTime) < std::floor(now - exitTime);
    return now >= exitTime;
}

// Takes the first match in list order, at most one per call. Only any-state transitions can
// interrupt a running fade, and not towards the state it already heads to; those with an exit time
// are passed over.
void AnimatorLayerPlayer::TryTransitions(AnimatorParameters& params, Listener& listener) {
    for (const auto& t : def_->transitions) {
        const bool any = t.from == AnimatorTransition::kAnyState;
        if (!any && (inTransition_ || t.from != current_.state)) continue;
        if (any && inTransition_ && t.to == next_.state) continue;
        if (any && !t.canTransitionToSelf && !inTransition_ && t.to == current_.state) continue;
        if (t.hasExitTime && (any || !ExitTimeReached(t.exitTime))) continue;
        if (!params.CheckAll(t)) continue;
        // Triggers are cleared only once every condition has held, so a rejected transition leaves
        // them set.
        params.ConsumeTriggers(t);
        // Duration 0.1 from a 2 second clip at speed 2 is 0.1 * 1 = 0.1 seconds.
        const float seconds = t.duration * StateLength(current_.state);
        CrossFade(t.to, seconds, t.offset, listener);
        return;
    }
}

// Jumps without a blend and drops any running fade. An explicit time restarts even the state
// already playing, with an exit and an enter; the listener is called after the fields are updated.
void AnimatorLayerPlayer::Play(int state, float normalizedTime, Listener& listener) {
    if (!def_ || state < 0) return;
    const bool keep = std::isnan(normalizedTime) && state == current_.state && !inTransition_;
    if (keep) return;
    // A default state that never started playing is not exited.
    const int old = enterPending_ ? -1 : current_.state;
    const int oldNext = inTransition_ ? next_.state : -1;
    inTransition_ = false;
    Begin(current_, state, std::isnan(normalizedTime) ? 0.f : normalizedTime);
    enterPending_ = false;
    if (oldNext >= 0) listener.OnStateExit(layer_, oldNext);
    if (old >= 0) listener.OnStateExit(layer_, old);
    listener.OnStateEnter(layer_, state);
}

void AnimatorLayerPlayer::CrossFade(int state, float seconds, float normalizedTime, Listener& listener) {
    if (!def_ || state < 0) return;
    // Besides making a zero-length fade a jump, this keeps zero out of transitionLength_, which
    // Sample divides by.
    if (seconds <= 0 || current_.state < 0) {
        Play(state, std::isnan(normalizedTime) ? 0.f : normalizedTime, listener);
        return;
    }
    // Asking again for the fade already under way changes nothing.
    if (std::isnan(normalizedTime) && inTransition_ && next_.state == state) return;
    if (inTransition_) {
        // A new fade starts from the state the interrupted one was heading to.
        const int old = current_.state;
        current_ = next_;
        listener.OnStateExit(layer_, old);
    }
    Begin(next_, state, std::isnan(normalizedTime) ? 0.f : normalizedTime);
    inTransition_ = true;
    transitionTime_ = 0;
    transitionLength_ = seconds;
    listener.OnStateEnter(layer_, state);
}

void AnimatorLayerPlayer::SampleState(const Playing& p, float weight) {
    const auto& s = Def(p.state);
    if (!s.clip) return;
    const float len = s.clip->length();
    // A looping state wraps, so 2.5 in a 2 second clip samples 0.5; others hold the last pose.
    const float t = len <= 0 ? 0.f
                    : s.loop ? Mathf::Repeat(std::max(0.f, p.time), len)
                             : Mathf::Clamp(p.time, 0, len);
    if (static_cast<size_t>(p.state) >= bindings_.size()) return;
    const auto& curves = s.clip->bones();
    const auto& bones = bindings_[static_cast<size_t>(p.state)];
    for (size_t i = 0; i < curves.size(); ++i)
        if (Transform* bone = bones[i].get()) AnimationClip::ApplyBone(curves[i], t, *bone, weight);
}

void AnimatorLayerPlayer::Sample(float weight) {
    if (!def_ || current_.state < 0 || weight <= 0) return;
    SampleState(current_, weight);
    // Laid over the current state's pose, so the order matters: 0.05 seconds into a 0.2 second
    // fade, the next state blends in at a quarter of the layer's weight.
    if (inTransition_) SampleState(next_, weight * Mathf::Clamp01(transitionTime_ / transitionLength_));
}

}  // namespace engine
