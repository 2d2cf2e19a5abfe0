#pragma once
// The frame loop. One Engine runs at a time; it owns the scene and drives time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace engine {

class EngineSystem;

struct EngineOptions {
    // Headless runs advance by a fixed frame time so that they are reproducible.
    float fixedFrameTime = 1.f / 60.f;
    std::uint64_t seed = 0;
    float maximumDeltaTime = 1.f / 3.f;  // a slow frame runs at most this much game time
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Scene& scene() { return *scene_; }
    const EngineOptions& options() const { return options_; }

    // Systems run in the order added within each phase. The engine does not own them.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One frame of `dt` seconds of real time (scaled by Time::timeScale for game time).
    void Frame(float dt);
    // One frame of the configured fixed frame time.
    void Frame() { Frame(options_.fixedFrameTime); }
    void RunFrames(int count);
    // Runs frames until `seconds` of game time have passed or `maxFrames` were run.
    void RunSeconds(double seconds, int maxFrames = 1 << 22);

    // Scene loading happens at the end of the current frame.
    using SceneBuilder = std::function<void(Scene&, const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void LoadScene(const std::string& name);
    // Loads the active scene again (at the end of the frame).
    void ReloadScene() { LoadScene(activeScene_); }
    // Loads at once; for start-up and tests outside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    using SceneLoadedListener = std::function<void(const std::string&)>;
    int AddSceneLoadedListener(SceneLoadedListener fn);
    void RemoveSceneLoadedListener(int id);

    // The window or the platform reports focus and background changes; each
    // change reaches every active behaviour once (repeats are ignored).
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPaused(bool paused);
    bool hasFocus() const { return hasFocus_; }
    bool applicationPaused() const { return applicationPaused_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void FixedSteps(float scaledDt);
    void PerformSceneLoad();

    EngineOptions options_;
    std::unique_ptr<Scene> scene_;
    std::vector<EngineSystem*> systems_;
    SceneBuilder sceneBuilder_;
    std::string pendingScene_;
    bool scenePending_ = false;
    std::string activeScene_;
    std::vector<std::pair<int, SceneLoadedListener>> sceneLoaded_;
    int nextListenerId_ = 1;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool applicationPaused_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
