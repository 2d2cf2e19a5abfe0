#include "app/GameLauncher.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/Device.h"

using namespace engine;

GameLauncher& GameLauncher::Instance() {
    static GameLauncher launcher;
    return launcher;
}

void GameLauncher::Awake(const std::vector<std::string>& initObjects) {
    if (IsAwaked) return;
    IsAwaked = true;
    for (const std::string& path : initObjects) {
        auto prefab = Resources::LoadPrefab(path);
        if (!prefab) {
            spdlog::error("start-up object '{}' is missing", path);
            continue;
        }
        if (GameObject* go = Instantiate(*prefab)) go->DontDestroyOnLoad();
    }
    Device::KeepScreenAwake(true);
}

void GameLauncher::Start() {
    if (IsStarted) return;
    IsStarted = true;
}

void GameLauncher::OnApplicationPause(bool paused) {
    spdlog::debug("application paused: {}", paused);
}
