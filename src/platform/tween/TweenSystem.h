#pragma once
// Runs every tween once per frame in the tween phase (after LateUpdate and the
// end-of-frame routines), on game time unless a tween asks for unscaled time.
// A tween whose target object is destroyed is killed without its completion
// callback. Slots are pooled: at steady state a frame allocates nothing.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenData.h"

namespace engine {

class Engine;
class Object;

class TweenSystem final : public EngineSystem {
public:
    // Creates the system and adds it to the engine; the caller owns it.
    static std::unique_ptr<TweenSystem> Install(Engine& engine);
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current();

    void OnTweens(float dt) override;
    void OnSceneUnloaded() override;

    TweenId Create(TweenProperty property);
    // None once the tween finished or was killed.
    TweenData* Get(TweenId id);
    void Kill(TweenId id);
    void Complete(TweenId id);
    // Kills every tween whose target is `target`; returns how many.
    int KillAll(const Object* target);
    // Whether a live tween (alone or in a sequence) drives `target` now.
    bool Drives(const Object* target) const;
    void KillAll();
    int activeCount() const;

private:
    void Advance(std::uint32_t index, float dt);
    // Applies the tween at `time` (delay included); true once it is at its end.
    bool Evaluate(std::uint32_t index, float time);
    bool EvaluateTween(TweenData& d, float time);
    bool EvaluateSequence(std::uint32_t index, float time);
    void GotoChildren(std::uint32_t index, float local, bool fireCallbacks);
    bool SequenceTargetsDead(const TweenData& d);
    void StartTween(TweenData& d);
    void Apply(TweenData& d, float factor);
    void Finish(std::uint32_t index);
    void Release(std::uint32_t index);
    // Runs a callback of slot `index`; false when that ended the tween.
    bool Fire(std::uint32_t index, std::function<void()>& fn);
    bool Valid(std::uint32_t index, std::uint32_t generation) const;

    Engine* engine_;
    std::vector<TweenData> pool_;
    std::vector<std::uint32_t> free_;
    bool inPass_ = false;
};

}  // namespace engine
