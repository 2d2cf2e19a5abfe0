#include "platform/core/Engine.h"

#include <spdlog/spdlog.h>

#include "platform/core/Assert.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineClock.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
    if (g_engine) spdlog::warn("a second Engine was created; it replaces the first as current");
    g_engine = this;
    Time::Reset();
    RoutineClock::Set(&Time::timeAsDouble, &Time::frameCount);
    Random::InitState(options_.seed);
    scene_ = std::make_unique<Scene>();
    Scene::SetCurrent(scene_.get());
}

Engine::~Engine() {
    scene_.reset();
    Scene::SetCurrent(nullptr);
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() {
    return g_engine;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

// The frame order, numbered as in docs/ARCHITECTURE.md; tests/platform/core/FrameOrderTest.cpp records it.
void Engine::Frame(float dt) {
    PM_ASSERT(!inFrame_, "a frame was started from inside a frame");
    inFrame_ = true;
    struct FrameEnd {
        bool& flag;
        ~FrameEnd() { flag = false; }
    } frameEnd{inFrame_};
    const float unscaled = std::min(std::max(dt, 0.f), options_.maximumDeltaTime);
    const float scaled = unscaled * Time::timeScale_;
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = unscaled;
    Time::unscaledTime_ += unscaled;
    Time::deltaTime_ = scaled;

    // 1. Input and network completions.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnBeginFrame();
    // 2. Start of components that have not started yet.
    scene_->RunStarts();
    // 3. Fixed steps: FixedUpdate, physics step, trigger and contact callbacks.
    FixedSteps(scaled);
    Time::time_ += scaled;
    // 4. Update (after Start of components created since).
    scene_->RunStarts();
    scene_->RunUpdate();
    // 5. Routines whose wait is over.
    scene_->routines().ResumeFrame();
    // 6. Navigation, animation and the IK pass.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(scaled);
    // 7. LateUpdate.
    scene_->RunLateUpdate();
    // 8. End-of-frame routines.
    scene_->routines().ResumeEndOfFrame();
    // 9. Tweens.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens(scaled);
    // 10. Render.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    // 11. Destroys that are due, then a requested scene load, then the end of the frame.
    scene_->ProcessDestroyQueue(Time::time_);
    if (scenePending_) PerformSceneLoad();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndFrame();
}

void Engine::FixedSteps(float scaledDt) {
    fixedAccumulator_ += scaledDt;
    const double step = Time::fixedDeltaTime_;
    // A tiny tolerance keeps 1/60 s frames from drifting a step late.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        scene_->RunFixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(static_cast<float>(step));
        Time::inFixedStep_ = false;
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Engine::RunSeconds(double seconds, int maxFrames) {
    const double until = Time::time_ + seconds;
    for (int i = 0; i < maxFrames && Time::time_ + 1e-9 < until && !quitRequested_; ++i) {
        if (Time::timeScale_ <= 0) {
            spdlog::warn("RunSeconds stopped: game time is paused");
            return;
        }
        Frame();
    }
}

void Engine::SetApplicationFocus(bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    scene_->SendApplicationFocus(hasFocus);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    scene_->SendApplicationPause(paused);
}

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    scenePending_ = true;
}

void Engine::LoadSceneNow(const std::string& name) {
    pendingScene_ = name;
    PerformSceneLoad();
}

void Engine::PerformSceneLoad() {
    scenePending_ = false;
    // Routines of destroyed hosts end by themselves; kept objects keep theirs.
    scene_->DestroyAllExceptKept();
    for (auto* s : systems_) s->OnSceneUnloaded();
    activeScene_ = pendingScene_;
    scene_->setName(activeScene_);
    if (sceneBuilder_) sceneBuilder_(*scene_, activeScene_);
    // Copy: a listener may subscribe or unsubscribe.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(activeScene_);
}

int Engine::AddSceneLoadedListener(SceneLoadedListener fn) {
    sceneLoaded_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
