/*
 * Keeps the lists of enabled Animators and Animations and ticks them when the engine calls
 * OnAnimate, the Animators first. The lists hold plain pointers that the system does not own, so a
 * component has to be removed before it dies. Ticks can run game code that adds or removes
 * components, which is why removal during the walk leaves null holes that OnAnimate sweeps at its
 * end.
 */
#include "platform/animation/AnimationSystem.h"

#include <spdlog/spdlog.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
AnimationSystem* g_current = nullptr;
}

std::unique_ptr<AnimationSystem> AnimationSystem::Install(Engine& engine) {
    return std::make_unique<AnimationSystem>(engine);
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(&engine) {
    // A second system takes over as current, but components already added to the first stay in its
    // lists.
    if (g_current) spdlog::warn("a second AnimationSystem was created; it replaces the first as current");
    g_current = this;
    engine.AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    // engine_ is dereferenced only while it is still the current engine. In the same way g_current
    // is cleared only if it points here, so destroying a replaced system leaves its successor in
    // place.
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
    return g_current;
}

void AnimationSystem::Add(Animator* a) {
    // A component that is added twice is still ticked once per frame.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationSystem::Add(Animation* a) {
    if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) animations_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    RemoveFrom(animators_, a, iterating_);
}
void AnimationSystem::Remove(Animation* a) {
    RemoveFrom(animations_, a, iterating_);
}

template <class T>
void AnimationSystem::RemoveFrom(std::vector<T*>& list, T* item, bool iterating) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // While the lists are walked, leave a hole; it is swept after the walk.
    if (iterating)
        *it = nullptr;
    else
        list.erase(it);
}

int AnimationSystem::animatorCount() const {
    // Holes left by removals during the walk are not counted.
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimationSystem::OnAnimate(float dt) {
    iterating_ = true;
    // Index loops: receivers of events and IK messages may enable more animators.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]) animators_[i]->Tick(dt);
    const float unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i]) animations_[i]->Tick(animations_[i]->useUnscaledTime ? unscaled : dt);
    iterating_ = false;
    // The holes go only after both walks, so no index shifts under a running loop.
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
}

}  // namespace engine
