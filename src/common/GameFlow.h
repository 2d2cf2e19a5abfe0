#pragma once
// What the flow controller shares with the layers beneath it. The battle, the
// player, the weapon rules and the saved game read the level, the currencies
// and the flow state here, and report wins, losses and earnings through these
// operations; the flow controller (GameMenu) implements them. This keeps the
// arrows between folders pointing one way: the flow sits above the battle.
#include <map>
#include <string>
#include <vector>

#include "common/GameState.h"
#include "common/PlayerState.h"
#include "common/Price.h"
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
    // The pause panel is up: game time stands still and the battle's crosshair steps aside.
    bool isPaused = false;
    int currentsubLevel = 0;
    // The level, currencies, unlocks and choices: the process's one PlayerState, which
    // outlives the controller (a reloaded scene makes a new one over the same state).
    PlayerState& player;

    bool IsShowingWeaponCanTrial = false;
    bool HasSeenWeaopnTrialVideo = false;
    bool IsChooseTrialWeapon = false;
    std::string ShowingWeaponCanTrialId;
    int ShowingWeaponCanTrialSlotId = 0;

    // A super fire won on the reward wheel this run, which wins over the chosen one
    // (player.CurrentSuperFireId) while set. Super bullets take their look from it.
    std::string AdditionalSuperFireId;
    // The super fire whose look and shots the super fire weapon has now.
    const std::string& SuperFireIdInForce() const;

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

    // Coins and diamonds change by n (n < 0 spends); the flow controller also refreshes the
    // counters, the slot buttons and the red dots.
    virtual void AddCoin(int n);
    virtual void AddDiamond(int n);
    // The wallet's payments: every purchase asks player.CanAfford whether it can be paid and
    // pays here, the whole price or nothing.
    bool Spend(const Price& price);
    // Rebuilds the red dots and raises "EventUpdateRedDot".
    virtual void UpdateRedDot();
    // The running sub-level's name as the battle world gives it ("12", "BOSS_3"), for analytics
    // and rewarded-video requests; "MainScene" before any.
    virtual std::string CurrentPrefabName() const;

    void Reflect(engine::Reflector& r) override;
};
