#pragma once
// A service that takes part in the frame loop (physics, animation, tweens,
// render, audio, input, network completions). The engine calls the hooks in
// the frame order; each system implements the ones it needs.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnBeginFrame() {}             // input, network completions
    virtual void OnFixedStep(float /*dt*/) {}  // after FixedUpdate: physics step and its callbacks
    virtual void OnAnimate(float /*dt*/) {}    // after Update and routines: animation and the IK pass
    virtual void OnTweens(float /*dt*/) {}     // after end-of-frame routines
    virtual void OnRender() {}
    virtual void OnEndFrame() {}       // after destroys and scene loads
    virtual void OnSceneUnloaded() {}  // objects of the old scene are gone
};

}  // namespace engine
