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
    int currentLevel = 1;
    int currentsubLevel = 0;
    int Coin = 0;
    int Diamond = 0;
    // The player's settings: haptic pulses and sounds play only while they are on.
    bool EnableShake = true;
    bool EnableVoice = true;

    // The rest of the saved game held by the flow (GetPlayerDatas / SetPlayerData).
    std::string CurrentAvatarId = "101";
    bool IsRandomScene = true;
    std::string CurrentSceneName = "Scenes_01";
    bool IsGDPRAgreed = false;
    std::vector<std::string> UnlockedAvatarIds{"101"};
    std::vector<std::string> UnlockedSceneIds{"Scenes_01"};
    std::vector<std::string> UnlockedSuperFireIds{"SF_01"};
    // Wins per level name (CurrentPrefabName).
    std::map<std::string, int> PrefabBreakTimesDic;
    // Per collection id, the indexes of its rewards already granted.
    std::map<std::string, std::vector<int>> CollectionRewardedIndexsDic;

    bool IsShowingWeaponCanTrial = false;
    bool HasSeenWeaopnTrialVideo = false;
    bool IsChooseTrialWeapon = false;
    std::string ShowingWeaponCanTrialId;
    int ShowingWeaponCanTrialSlotId = 0;

    // The super fire chosen in its menu (saved), and one won on the reward wheel this run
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

    // Coins and diamonds change by n (n < 0 spends); the flow controller also refreshes the
    // counters, the slot buttons and the red dots.
    virtual void AddCoin(int n);
    virtual void AddDiamond(int n);
    // The wallet: every purchase asks here whether it can be paid and pays through Spend,
    // which takes the whole price or nothing.
    bool CanAfford(const Price& price) const { return price.AffordableWith(Coin, Diamond); }
    bool Spend(const Price& price);
    // Rebuilds the red dots and raises "EventUpdateRedDot".
    virtual void UpdateRedDot();
    // The running sub-level's name as the battle world gives it ("12", "BOSS_3"), for analytics
    // and rewarded-video requests; "MainScene" before any.
    virtual std::string CurrentPrefabName() const;

    void Reflect(engine::Reflector& r) override;
};
