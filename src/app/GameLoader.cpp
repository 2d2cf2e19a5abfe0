/*
 * Connects one scene's life to the process-wide launcher and forwards pause and quit events to it.
 * Awake publishes this object, runs the launcher's guarded steps and then creates the scene's own
 * prefabs; OnDestroy withdraws what Awake published.
 */
#include "app/GameLoader.h"

#include <spdlog/spdlog.h>

#include "app/GameLauncher.h"
#include "common/GameHelper.h"
#include "common/TimerDelay.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"

using namespace engine;

void GameLoader::Reflect(Reflector& r) {
    r.Field("InitObjects", InitObjects);
    r.Field("delayObjects", delayObjects);
}

void GameLoader::Awake() {
    // The instance and the timer host are set before any prefab is created, so code that runs
    // during creation can already reach them.
    Instance = this;
    TimerDelay::SetHost(this);
    GameHelper::SetupLayers();
    GameLauncher::Instance().Awake(InitObjects);
    // Unlike InitObjects these have no once-only guard, so each scene load creates them anew.
    for (const std::string& path : delayObjects) {
        if (auto prefab = Resources::LoadPrefab(path))
            Instantiate(*prefab);
        else
            spdlog::error("scene object '{}' is missing", path);
    }
    // Only one touch is tracked in play.
    Input::setMultiTouchEnabled(false);
}

void GameLoader::Start() {
    GameLauncher::Instance().Start();
}

void GameLoader::OnDestroy() {
    // Cleared only while still pointing here: on a reload a newer loader may already have taken
    // both places.
    if (Instance == this) Instance = nullptr;
    if (TimerDelay::Host() == this) TimerDelay::SetHost(nullptr);
}

void GameLoader::PauseGame() {
    Time::setTimeScale(0);
}
// Sets normal speed whatever the scale was before. Pauses are not counted, so one call ends
// several.
void GameLoader::ConsumeGame() {
    Time::setTimeScale(1);
}

void GameLoader::OnApplicationPause(bool paused) {
    GameLauncher::Instance().OnApplicationPause(paused);
}

void GameLoader::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) KeyValueStore::Instance().Flush();
}

// Logged once, here; the launcher flushes the saved game.
void GameLoader::OnApplicationQuit() {
    spdlog::info("Application ending after {} seconds", Time::time());
    GameLauncher::Instance().OnApplicationQuit();
}
