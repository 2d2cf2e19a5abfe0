#include "common/GameFlow.h"

#include <stdexcept>

#include "platform/resources/Reflector.h"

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

GameFlow& GameFlow::Current() {
    if (Instance == nullptr) throw std::logic_error("GameMenu: no controller has been created yet");
    return *Instance;
}

void GameFlow::Reflect(engine::Reflector& r) {
    r.Field("state", state);
    r.Field("currentLevel", currentLevel);
    r.Field("currentsubLevel", currentsubLevel);
    r.Field("Coin", Coin);
    r.Field("Diamond", Diamond);
    r.Field("EnableShake", EnableShake);
    r.Field("EnableVoice", EnableVoice);
    r.Field("IsShowingWeaponCanTrial", IsShowingWeaponCanTrial);
    r.Field("HasSeenWeaopnTrialVideo", HasSeenWeaopnTrialVideo);
    r.Field("IsChooseTrialWeapon", IsChooseTrialWeapon);
    r.Field("ShowingWeaponCanTrialId", ShowingWeaponCanTrialId);
    r.Field("ShowingWeaponCanTrialSlotId", ShowingWeaponCanTrialSlotId);
    r.Field("CurrentSuperFireId", CurrentSuperFireId);
    r.Field("AdditionalSuperFireId", AdditionalSuperFireId);
    r.Field("UICamera", UICamera);
    r.Field("currentAmmo", currentAmmo);
}
