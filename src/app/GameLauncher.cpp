/*
 * Brings up the process-wide services in two guarded steps, then passes pause and quit on to them.
 * Awake creates the start-up prefabs before it starts advertising; Start sets up attribution and
 * then has the ad network validate its integration, so it relies on Awake having initialised that
 * network. The guards are static flags, so loading the scene again repeats neither step.
 */
#include "app/GameLauncher.h"

#include <spdlog/spdlog.h>

#include "monetization/AdvertisementHandlers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Attribution.h"
#include "platform/services/Device.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/storage/KeyValueStore.h"

using namespace engine;

namespace {

void CreateServiceObjects(const std::vector<std::string>& initObjects) {
    for (const std::string& path : initObjects) {
        auto prefab = Resources::LoadPrefab(path);
        if (!prefab) {
            spdlog::error("start-up object '{}' is missing", path);
            continue;
        }
        // These objects must outlive the scene that is loading: the guard in Awake means a later
        // load will not create them again.
        if (GameObject* go = Instantiate(*prefab)) go->DontDestroyOnLoad();
    }
}

void StartAdvertising() {
    HouseAdNetwork::Shared().Configure(HouseAdSettings::FromSettings());
    AdNetwork& network = AdNetwork::Instance();
    network.Init(Settings::GetString("ads.appKey"), {"rewardedVideo", "interstitial"});
    network.SetTrackNetworkState(true);
    AdvertisementHandlers::Subscribe(network);
    HouseAdOverlay::Ensure();
}

}  // namespace

GameLauncher& GameLauncher::Instance() {
    static GameLauncher launcher;
    return launcher;
}

void GameLauncher::Awake(const std::vector<std::string>& initObjects) {
    if (IsAwaked) return;
    // Set before the work, so a step that throws is not tried again by a later call.
    IsAwaked = true;
    CreateServiceObjects(initObjects);
    Device::KeepScreenAwake(true);
    StartAdvertising();
}

void GameLauncher::Start() {
    if (IsStarted) return;
    IsStarted = true;
    const std::string devKey = Settings::GetString("attribution.devKey");
    Attribution::SetDevKey(devKey);
    Attribution::SetAppId(Settings::GetString("packageId", "com.zelvoran.quillet"));
    Attribution::Init(devKey, Settings::GetString("attribution.callbackObject", "AttributionCallbacks"));
    AdNetwork::Instance().ValidateIntegration();
}

void GameLauncher::OnApplicationPause(bool paused) {
    AdNetwork::Instance().OnApplicationPause(paused);
    // A mobile system may end a paused app without a quit call, so waiting for OnApplicationQuit
    // could lose progress. Resuming flushes nothing.
    if (paused) KeyValueStore::Instance().Flush();
}

void GameLauncher::OnApplicationQuit() {
    KeyValueStore::Instance().Flush();
}
