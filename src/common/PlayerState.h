#pragma once
// The player's state: the level reached, the currencies, what is unlocked and chosen (weapons,
// their levels and slots among them), the idle coin bank, the player's switches (automatic
// fire and the rate prompt among them), the wins and collection rewards so far, and the run's
// reward counters. One per process: the flow (GameFlow::player), the menus and the saved game
// (PlayerDataStore) all read and write this same object, so no copy of a count can drift from
// another. It sits beneath every folder because the rules, the battle and the interface all
// read it. The driver reaches these fields under the names it always has ("GameMenu.Coin",
// "UserData.SlotOwnedList").
#include <map>
#include <string>
#include <vector>

#include "common/Price.h"

class PlayerState {
public:
    // The process's state, which the flow controller holds.
    static PlayerState& Current();
    // Every field back to a fresh install's value (before the saved game is read).
    void Reset() { *this = PlayerState{}; }

    int currentLevel = 1;
    int Coin = 0;
    int Diamond = 0;
    // The player's settings: haptic pulses and sounds play only while they are on.
    bool EnableShake = true;
    bool EnableVoice = true;
    bool IsGDPRAgreed = false;

    std::string CurrentAvatarId = "101";
    bool IsRandomScene = true;
    std::string CurrentSceneName = "Scenes_01";
    // The super fire chosen in its menu.
    std::string CurrentSuperFireId = "SF_01";
    std::vector<std::string> UnlockedAvatarIds{"101"};
    std::vector<std::string> UnlockedSceneIds{"Scenes_01"};
    std::vector<std::string> UnlockedSuperFireIds{"SF_01"};
    // Wins per level name (CurrentPrefabName).
    std::map<std::string, int> PrefabBreakTimesDic;
    // Per collection id, the indexes of its rewards already granted.
    std::map<std::string, std::vector<int>> CollectionRewardedIndexsDic;

    // The weapons and slots. Slot ids 0..2 are the weapon slots; 3 and 4 are the
    // temporary-weapon and super-fire buttons while such a weapon is in hand.
    std::vector<std::string> WeaponOwnedList;
    std::vector<int> SlotOwnedList;
    std::map<int, std::string> SlotWeaponIdDic;
    // Upgrade level per weapon id; absent means 0.
    std::map<std::string, int> WeaponLevelDic;
    int CurrentSelectedSlotId = 1;

    // The idle coin bank and the wall-clock seconds (since 0001-01-01, local) of its last
    // cycle (IdleEarnings).
    double LastEarningCycleTime = 0;
    int GrandTotalEarning = 0;
    // Automatic fire, and whether the player has toggled it (until then the configured default
    // applies at every load).
    bool IsAUTOFire = false;
    bool HasChangedAUTOFire = false;
    // The rate prompt: shown for good, and how many times it has been offered.
    bool IsNewRateShown = false;
    int NewRatePanelShowTimes = 0;

    // The run's reward counters: the coin drops from body and head kills collected and their
    // coins, and the diamonds from diamond drops. They start at 0 with each flow controller
    // (GameFlow's constructor clears them) and add up every level played since; the win
    // record and the reward wheel show them.
    int LevelCacheNormalKillCount = 0;
    int LevelCacheHeadKillCount = 0;
    int LevelCacheNormalKillCoin = 0;
    int LevelCacheHeadKillCoin = 0;
    int LevelCacheDiamond = 0;
    // A collected coin drop (a head kill or not) and a collected diamond drop go up on the
    // counters; crediting the amount is the flow's (GameFlow::AddLevelCacheCoin).
    void CountCoinDrop(int coin, bool isHeadKill);
    void CountDiamondDrop(int count);
    void ClearRunCounters();
    // The counters' coins, body and head kills together.
    int RunCoins() const;

    // The wallet. Whether it holds the whole price (paying goes through GameFlow::Spend, which
    // also refreshes what shows the currencies), and the currencies' changes by n (n < 0
    // spends), which stop at 0 and at the largest count.
    bool CanAfford(const Price& price) const { return price.AffordableWith(Coin, Diamond); }
    void AddCoins(int n);
    void AddDiamonds(int n);
};
