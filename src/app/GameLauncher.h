#pragma once
// The process-wide start-up steps. Created on first access; its steps run once
// per process even when the scene is loaded again. The advertisement handlers it
// subscribes, with their continuation slots, are AdvertisementHandlers.
#include <string>
#include <vector>

class GameLauncher {
public:
    static GameLauncher& Instance();

    static inline bool IsAwaked = false;
    static inline bool IsStarted = false;

    // Creation steps: the service objects that survive scene loads, screen awake, the
    // advertising network initialised with its handlers.
    void Awake(const std::vector<std::string>& initObjects);
    // First-activation steps, one frame after creation: attribution, integration check.
    void Start();
    // Forwarded to the advertising network; the saved game is flushed when the app goes away.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
};
