#pragma once
#include <string>

#include "platform/core/Component.h"

// The game flow controller. For now it holds the fields that the data and weapon
// rules read (level, currencies, the trial-weapon offer); the flow itself follows.
// The live controller publishes itself as Instance when it is created.
class GameMenu : public engine::Component {
    PM_COMPONENT(GameMenu)
public:
    GameMenu();
    ~GameMenu() override;

    static inline GameMenu* Instance = nullptr;

    int currentLevel = 1;
    int currentsubLevel = 0;
    int Coin = 0;
    int Diamond = 0;
    // The player's vibration setting: haptic pulses play only while it is on.
    bool EnableShake = true;

    bool IsShowingWeaponCanTrial = false;
    bool HasSeenWeaopnTrialVideo = false;
    bool IsChooseTrialWeapon = false;
    std::string ShowingWeaponCanTrialId;
    int ShowingWeaponCanTrialSlotId = 0;

    // The live controller; throws std::logic_error when none has been created yet.
    static GameMenu& Current();

    void Reflect(engine::Reflector& r) override;
    // Makes the live controller's fields readable and writable by name through the automation driver.
    static void RegisterNamedRoot();
};
