#include "common/GameFlow.h"

#include <stdexcept>

#include "common/BoundedCount.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"

NLOHMANN_JSON_SERIALIZE_ENUM(GameState, {{GameState::Ready, "Ready"},
                                         {GameState::Playing, "Playing"},
                                         {GameState::LevelUp, "LevelUp"},
                                         {GameState::Win, "Win"},
                                         {GameState::Lost, "Lost"}})

GameFlow::GameFlow() {
    Instance = this;
}

GameFlow::~GameFlow() {
    if (Instance == this) Instance = nullptr;
}

void GameFlow::AddCoin(int n) {
    Coin += n;
}

void GameFlow::AddDiamond(int n) {
    Diamond = BoundedCount::Add("Diamond", Diamond, n);
}

bool GameFlow::Spend(const Price& price) {
    if (!CanAfford(price)) return false;
    if (price.coins > 0) AddCoin(-price.coins);
    if (price.diamonds > 0) AddDiamond(-price.diamonds);
    return true;
}

void GameFlow::UpdateRedDot() {
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

std::string GameFlow::CurrentPrefabName() const {
    return "MainScene";
}

GameFlow& GameFlow::Current() {
    if (Instance == nullptr) throw std::logic_error("GameMenu: no controller has been created yet");
    return *Instance;
}

void GameFlow::Reflect(engine::Reflector& r) {
    r.Field("state", state);
    r.Field("isPaused", isPaused);
    r.Field("currentLevel", currentLevel);
    r.Field("currentsubLevel", currentsubLevel);
    r.Field("Coin", Coin);
    r.Field("Diamond", Diamond);
    r.Field("EnableShake", EnableShake);
    r.Field("EnableVoice", EnableVoice);
    r.Field("CurrentAvatarId", CurrentAvatarId);
    r.Field("IsRandomScene", IsRandomScene);
    r.Field("CurrentSceneName", CurrentSceneName);
    r.Field("CurrentSuperFireId", CurrentSuperFireId);
    r.Field("IsGDPRAgreed", IsGDPRAgreed);
    r.Field("UnlockedAvatarIds", UnlockedAvatarIds);
    r.Field("UnlockedSceneIds", UnlockedSceneIds);
    r.Field("UnlockedSuperFireIds", UnlockedSuperFireIds);
    r.Field("PrefabBreakTimesDic", PrefabBreakTimesDic);
    r.Field("CollectionRewardedIndexsDic", CollectionRewardedIndexsDic);
    r.Field("IsShowingWeaponCanTrial", IsShowingWeaponCanTrial);
    r.Field("HasSeenWeaopnTrialVideo", HasSeenWeaopnTrialVideo);
    r.Field("IsChooseTrialWeapon", IsChooseTrialWeapon);
    r.Field("ShowingWeaponCanTrialId", ShowingWeaponCanTrialId);
    r.Field("ShowingWeaponCanTrialSlotId", ShowingWeaponCanTrialSlotId);
    r.Field("AdditionalSuperFireId", AdditionalSuperFireId);
    r.Field("UICamera", UICamera);
    r.Field("currentAmmo", currentAmmo);
}
