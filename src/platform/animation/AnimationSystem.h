#pragma once
// Advances every enabled Animator and legacy Animation once per frame in the
// animation phase: after Update and the routines, before LateUpdate. Game time
// drives them, so a time scale of 0 freezes them (an Animation may opt out).
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Animator;
class Animation;

class AnimationSystem final : public EngineSystem {
public:
    // Creates the system and adds it to the engine; the caller owns it.
    static std::unique_ptr<AnimationSystem> Install(Engine& engine);
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem* Current();

    void OnAnimate(float dt) override;

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    int animatorCount() const;

private:
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item, bool iterating);

    Engine* engine_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool iterating_ = false;
};

}  // namespace engine
