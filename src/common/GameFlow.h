#pragma once
// What the flow controller shares with the layers beneath it. The battle, the
// player, the weapon rules and the saved game read the level, the currencies
// and the flow state here, and report wins, losses and earnings through these
// operations; the flow controller (GameMenu) implements them. This keeps the
// arrows between folders pointing one way: the flow sits above the battle.
#include <string>

#include "common/GameState.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

class GameFlow : public engine::Component {
public:
    GameFlow();
    ~GameFlow() override;

    // The live controller, published when it is created.
    static inline GameFlow* Instance = nullptr;
    // The live controller; throws std::logic_error when none has been created yet.
    static GameFlow& Current();

    GameState state = GameState::Ready;
    int currentLevel = 1;
    int currentsubLevel = 0;
    int Coin = 0;
    int Diamond = 0;
    // The player's settings: haptic pulses and sounds play only while they are on.
    bool EnableShake = true;
    bool EnableVoice = true;

    bool IsShowingWeaponCanTrial = false;
    bool HasSeenWeaopnTrialVideo = false;
    bool IsChooseTrialWeapon = false;
    std::string ShowingWeaponCanTrialId;
    int ShowingWeaponCanTrialSlotId = 0;

    // The super fire chosen in its menu, and one won on the reward wheel this run
    // (which wins over the chosen one while set). Super bullets take their look from it.
    std::string CurrentSuperFireId = "SF_01";
    std::string AdditionalSuperFireId;

    // Set with the interface: the camera of the interface layer (the crosshair's
    // canvas uses it) and the ammunition counter the player controller writes.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Text> currentAmmo;

    // A tutorial step is guiding the player: the battle's spawning waits meanwhile.
    virtual bool IsGuiding() const { return false; }
    // A sub-level's waves are spawned and dead.
    virtual void ToWin() = 0;
    // The gate's health reached zero.
    virtual void ToLost() = 0;
    // A collected coin drop (from a head kill or not) and a collected diamond drop: the run's
    // reward counters go up and the amount is credited at once.
    virtual void AddLevelCacheCoin(int coin, bool isHeadKill) = 0;
    virtual void AddLevelCacheDiamond(int count) = 0;

    void Reflect(engine::Reflector& r) override;
};
