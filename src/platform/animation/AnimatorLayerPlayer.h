#pragma once
// The state machine of one Animator layer: the playing state, the cross-fade to
// the next one, transitions by parameters and exit time, and sampling the pose.
// Times are in clip seconds (already scaled by the Animator's and the state's speed).
#include <vector>

#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Object.h"

namespace engine {

class Transform;
class AnimatorParameters;
struct AnimatorLayerDef;
struct AnimatorStateDef;
struct AnimationEvent;

class AnimatorLayerPlayer {
public:
    // What the layer reports to its Animator while it advances.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnStateEnter(int layer, int state) = 0;
        virtual void OnStateExit(int layer, int state) = 0;
        virtual void OnStateUpdate(int layer, int state) = 0;
        virtual void OnClipEvent(const AnimationEvent& e) = 0;
    };

    void Reset(const AnimatorLayerDef* def, int layerIndex);
    // Finds each state's bones below `root`; sampling skips bones that are missing.
    void Bind(Transform* root);
    void Advance(float dt, AnimatorParameters& params, Listener& listener);
    // Every bound bone with the channels some state animates (bit 0 rotation,
    // bit 1 position, bit 2 scale), for the Animator's rest pose.
    template <class Fn>
    void ForEachAnimatedBone(Fn&& fn) const;
    // Samples the pose into the bones, blended by `weight` (1 replaces it).
    void Sample(float weight);

    // `normalizedTime` NaN keeps the time when the state is already playing.
    void Play(int state, float normalizedTime, Listener& listener);
    void CrossFade(int state, float seconds, float normalizedTime, Listener& listener);

    AnimatorStateInfo CurrentInfo() const { return Info(current_); }
    AnimatorStateInfo NextInfo() const { return inTransition_ ? Info(next_) : AnimatorStateInfo{}; }
    AnimatorStateInfo InfoOf(int state) const;
    bool inTransition() const { return inTransition_; }
    int currentState() const { return current_.state; }
    int nextState() const { return inTransition_ ? next_.state : -1; }
    // Seconds of one pass of a state at its speed.
    float StateLength(int state) const;

private:
    struct Playing {
        int state = -1;
        float time = 0;      // clip seconds since the state started
        float previous = 0;  // the time before this frame's advance
    };
    const AnimatorStateDef& Def(int state) const;
    int ChannelsOf(int state, size_t curve) const;
    AnimatorStateInfo Info(const Playing& p) const;
    void Step(Playing& p, float dt, Listener& listener);
    void TryTransitions(AnimatorParameters& params, Listener& listener);
    bool ExitTimeReached(float exitTime) const;
    void Begin(Playing& p, int state, float normalizedTime);
    void SampleState(const Playing& p, float weight);

    const AnimatorLayerDef* def_ = nullptr;
    int layer_ = 0;
    Playing current_, next_;
    bool inTransition_ = false;
    bool enterPending_ = false;
    float transitionTime_ = 0, transitionLength_ = 0;
    std::vector<std::vector<Ref<Transform>>> bindings_;  // per state, per bone curve
};

template <class Fn>
void AnimatorLayerPlayer::ForEachAnimatedBone(Fn&& fn) const {
    for (size_t s = 0; s < bindings_.size(); ++s)
        for (size_t i = 0; i < bindings_[s].size(); ++i)
            if (Transform* bone = bindings_[s][i].get()) fn(bone, ChannelsOf(static_cast<int>(s), i));
}

}  // namespace engine
