#pragma once
// The start-up object of the scene: runs the process-wide start-up steps and
// hosts the timed routines of the game (TimerDelay, the tutorial's delays).
#include <string>
#include <vector>

#include "platform/core/Component.h"

class GameLoader : public engine::Component {
    PM_COMPONENT(GameLoader)
public:
    static inline GameLoader* Instance = nullptr;

    // Resource paths of prefabs: created once per process, and at every load.
    std::vector<std::string> InitObjects;
    std::vector<std::string> delayObjects;

    void PauseGame();
    void ConsumeGame();
    void OnApplicationPause(bool paused) override;
    // The saved game is flushed when the window loses focus.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit();
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
