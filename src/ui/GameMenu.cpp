#include "ui/GameMenu.h"

#include <stdexcept>

#include "platform/resources/NamedRoots.h"
#include "platform/resources/Reflector.h"

GameMenu::GameMenu() {
    Instance = this;
}

GameMenu::~GameMenu() {
    if (Instance == this) Instance = nullptr;
}

GameMenu& GameMenu::Current() {
    if (Instance == nullptr) throw std::logic_error("GameMenu: no controller has been created yet");
    return *Instance;
}

void GameMenu::Reflect(engine::Reflector& r) {
    r.Field("currentLevel", currentLevel);
    r.Field("currentsubLevel", currentsubLevel);
    r.Field("Coin", Coin);
    r.Field("Diamond", Diamond);
    r.Field("IsShowingWeaponCanTrial", IsShowingWeaponCanTrial);
    r.Field("HasSeenWeaopnTrialVideo", HasSeenWeaopnTrialVideo);
    r.Field("IsChooseTrialWeapon", IsChooseTrialWeapon);
    r.Field("ShowingWeaponCanTrialId", ShowingWeaponCanTrialId);
    r.Field("ShowingWeaponCanTrialSlotId", ShowingWeaponCanTrialSlotId);
}

void GameMenu::RegisterNamedRoot() {
    engine::NamedRoots::Register("GameMenu", [](engine::Reflector& r) {
        if (Instance != nullptr) Instance->Reflect(r);
    });
}
