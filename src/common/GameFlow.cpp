/*
 * Provides the flow controller's base behaviour over the process's one PlayerState. Construction
 * binds `player` to that state, zeroes its run counters and publishes the object in Instance,
 * where Current() finds it. Currency changes pass through AddCoin and AddDiamond into the shared
 * state, and Spend pays through the same two virtual methods, so a derived class that overrides
 * them sees payments as well.
 */
#include "common/GameFlow.h"

#include <stdexcept>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"

// Ready has to stay first: the JSON library turns any text or value missing from this table into
// the first entry, so an unknown state reads as Ready.
NLOHMANN_JSON_SERIALIZE_ENUM(GameState, {{GameState::Ready, "Ready"},
                                         {GameState::Playing, "Playing"},
                                         {GameState::LevelUp, "LevelUp"},
                                         {GameState::Win, "Win"},
                                         {GameState::Lost, "Lost"}})

GameFlow::GameFlow() : player(PlayerState::Current()) {
    // The run's counters add up what this controller's levels collected.
    player.ClearRunCounters();
    Instance = this;
}

GameFlow::~GameFlow() {
    // When a new controller is built before the old one is destroyed, Instance already points to
    // the new one. Without this test the old one's destructor would unpublish it.
    if (Instance == this) Instance = nullptr;
}

void GameFlow::AddCoin(int n) {
    player.AddCoins(n);
}

void GameFlow::AddDiamond(int n) {
    player.AddDiamonds(n);
}

// The whole price is checked before anything is taken, so a false result leaves both currencies as
// they were. A part that is zero makes no call, so a price in coins alone never reaches
// AddDiamond.
bool GameFlow::Spend(const Price& price) {
    if (!player.CanAfford(price)) return false;
    if (price.coins > 0) AddCoin(-price.coins);
    if (price.diamonds > 0) AddDiamond(-price.diamonds);
    return true;
}

void GameFlow::UpdateRedDot() {
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

const std::string& GameFlow::SuperFireIdInForce() const {
    // The result refers to one of the two fields themselves, so a caller that needs the id to
    // outlast a change of super fire must copy it.
    return AdditionalSuperFireId.empty() ? player.CurrentSuperFireId : AdditionalSuperFireId;
}

std::string GameFlow::CurrentPrefabName() const {
    return "MainScene";
}

GameFlow& GameFlow::Current() {
    if (Instance == nullptr) throw std::logic_error("GameMenu: no controller has been created yet");
    return *Instance;
}

// The player state's fields under the flow's name, as the driver has always reached them
// ("GameMenu.Coin"); UserData names the weapons', slots' and idle bank's.
void GameFlow::Reflect(engine::Reflector& r) {
    r.Field("state", state);
    r.Field("isPaused", isPaused);
    r.Field("currentLevel", player.currentLevel);
    r.Field("currentsubLevel", currentsubLevel);
    r.Field("Coin", player.Coin);
    r.Field("Diamond", player.Diamond);
    r.Field("EnableShake", player.EnableShake);
    r.Field("EnableVoice", player.EnableVoice);
    r.Field("CurrentAvatarId", player.CurrentAvatarId);
    r.Field("IsRandomScene", player.IsRandomScene);
    r.Field("CurrentSceneName", player.CurrentSceneName);
    r.Field("CurrentSuperFireId", player.CurrentSuperFireId);
    r.Field("IsGDPRAgreed", player.IsGDPRAgreed);
    r.Field("UnlockedAvatarIds", player.UnlockedAvatarIds);
    r.Field("UnlockedSceneIds", player.UnlockedSceneIds);
    r.Field("UnlockedSuperFireIds", player.UnlockedSuperFireIds);
    r.Field("PrefabBreakTimesDic", player.PrefabBreakTimesDic);
    r.Field("CollectionRewardedIndexsDic", player.CollectionRewardedIndexsDic);
    r.Field("LevelCacheNormalKillCount", player.LevelCacheNormalKillCount);
    r.Field("LevelCacheHeadKillCount", player.LevelCacheHeadKillCount);
    r.Field("LevelCacheNormalKillCoin", player.LevelCacheNormalKillCoin);
    r.Field("LevelCacheHeadKillCoin", player.LevelCacheHeadKillCoin);
    r.Field("LevelCacheDiamond", player.LevelCacheDiamond);
    r.Field("IsShowingWeaponCanTrial", IsShowingWeaponCanTrial);
    r.Field("HasSeenWeaopnTrialVideo", HasSeenWeaopnTrialVideo);
    r.Field("IsChooseTrialWeapon", IsChooseTrialWeapon);
    r.Field("ShowingWeaponCanTrialId", ShowingWeaponCanTrialId);
    r.Field("ShowingWeaponCanTrialSlotId", ShowingWeaponCanTrialSlotId);
    r.Field("AdditionalSuperFireId", AdditionalSuperFireId);
    r.Field("UICamera", UICamera);
    r.Field("currentAmmo", currentAmmo);
}
