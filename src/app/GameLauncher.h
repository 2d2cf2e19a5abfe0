#pragma once
// The process-wide start-up steps. Created on first access; its steps run once
// per process even when the scene is loaded again.
#include <string>
#include <vector>

class GameLauncher {
public:
    static GameLauncher& Instance();

    static inline bool IsAwaked = false;
    static inline bool IsStarted = false;

    // Creation steps: the service objects that survive scene loads, screen awake.
    void Awake(const std::vector<std::string>& initObjects);
    // First-activation steps, one frame after creation.
    void Start();
    void OnApplicationPause(bool paused);
};
