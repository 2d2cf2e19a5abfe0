// The player's state has one owner: the flow controller, the weapon and slot operations, the
// driver's "GameMenu" and "UserData" paths and the saved game all reach the same object, and it
// outlives the controller that showed it.
#include "common/PlayerState.h"

#include "common/BoundedCount.h"
#include "platform/resources/NamedRoots.h"
#include "progress/PlayerDataStore.h"
#include "progress/ProgressTestSupport.h"

namespace {

class PlayerStateTest : public ProgressTest {};

TEST_F(PlayerStateTest, TheFlowTheDriverAndTheSavedGameChangeOneState) {
    GameMenu::RegisterNamedRoot();
    PlayerState& state = PlayerState::Current();
    // Compares addresses and not values: a controller holding its own copy of the state would pass
    // the value checks but fail here.
    EXPECT_EQ(&menu_->player, &state);

    // Writes through the driver's path by field name. 777 coins less the 700 spent below leave the
    // 77 that the later lines expect.
    ASSERT_TRUE(engine::NamedRoots::Apply("GameMenu", {{"Coin", 777}, {"currentLevel", 9}}));
    EXPECT_EQ(state.Coin, 777);
    EXPECT_EQ(state.currentLevel, 9);
    menu_->AddDiamond(5);
    ASSERT_TRUE(menu_->Spend({.coins = 700}));
    EXPECT_EQ(state.Coin, 77);
    EXPECT_EQ(state.Diamond, 5);
    // One coin is covered by the 77, but six diamonds are not covered by the five. The coin count
    // is read again to show that the affordable half was not taken.
    EXPECT_FALSE(menu_->Spend({.coins = 1, .diamonds = 6})) << "a price is paid whole or not at all";
    EXPECT_EQ(state.Coin, 77);
    state.UnlockedSceneIds.push_back("Scenes_02");
    UserData::RegisterNamedRoot();
    UserData::UnlockWeapon("1005");
    UserData::UpdateWeaponLevel("1005", 2);
    ASSERT_TRUE(
        engine::NamedRoots::Apply("UserData", {{"SlotOwnedList", {0, 1}}, {"GrandTotalEarning", 12}}));
    EXPECT_EQ(state.SlotOwnedList, (std::vector<int>{0, 1}));
    EXPECT_EQ(state.GrandTotalEarning, 12);
    EXPECT_EQ(state.WeaponLevelDic.at("1005"), 2);
    // A newly unlocked weapon goes to the end of the owned list, so the last entry of the dump is
    // the one to look at.
    EXPECT_EQ((*engine::NamedRoots::Dump("UserData"))["WeaponOwnedList"].back(), "1005");
    const auto dump = engine::NamedRoots::Dump("GameMenu");
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["Diamond"], 5);
    EXPECT_EQ((*dump)["UnlockedSceneIds"].size(), 2u);

    ASSERT_TRUE(PlayerDataStore::Save(state, *store_));
    // A second, separate state, so the values checked on it come from the store and not from the
    // shared object that was saved.
    PlayerState reread;
    PlayerDataStore::Load(reread, *store_);
    EXPECT_EQ(reread.Coin, 77);
    EXPECT_EQ(reread.Diamond, 5);
    EXPECT_EQ(reread.currentLevel, 9);
    EXPECT_EQ(reread.UnlockedSceneIds, state.UnlockedSceneIds);
    EXPECT_EQ(reread.SlotOwnedList, (std::vector<int>{0, 1}));
    EXPECT_EQ(reread.WeaponLevelDic, state.WeaponLevelDic);
    EXPECT_EQ(reread.GrandTotalEarning, 12);
}

TEST_F(PlayerStateTest, TheStateOutlivesTheControllerButTheRunCountersStartWithIt) {
    // A drop is credited to the wallet at once and also counted for the run: 30 + 10 gives 40 in
    // both. The flag marks a head kill, so only the first call raises that count.
    menu_->AddLevelCacheCoin(30, true);
    menu_->AddLevelCacheCoin(10, false);
    menu_->AddLevelCacheDiamond(2);
    EXPECT_EQ(menu_->player.LevelCacheHeadKillCount, 1);
    EXPECT_EQ(menu_->player.RunCoins(), 40);
    menu_.reset();
    // Building a controller sets the run counters back to 0 but leaves the wallet alone, so the 40
    // coins and 2 diamonds remain.
    GameMenu next;
    EXPECT_EQ(next.player.Coin, 40) << "a controller made again (a reloaded scene) holds the same state";
    EXPECT_EQ(next.player.Diamond, 2);
    EXPECT_EQ(next.player.RunCoins(), 0);
    EXPECT_EQ(next.player.LevelCacheDiamond, 0);
    EXPECT_EQ(next.player.LevelCacheHeadKillCount, 0);
    // Reset goes through PlayerState::Current() and is read through `next`, which shows again that
    // both are one object.
    PlayerState::Current().Reset();
    EXPECT_EQ(next.player.Coin, 0);
    EXPECT_EQ(next.player.UnlockedSuperFireIds, std::vector<std::string>{"SF_01"});
}

}  // namespace

namespace {

// Uses plain local states without the fixture, so neither the shared player nor a store is
// involved.
TEST(PlayerStateCounters, TheWalletStopsAtZeroAndAtTheLargestCount) {
    PlayerState state;
    state.AddCoins(3);
    state.AddCoins(-5);
    EXPECT_EQ(state.Coin, 0);
    state.AddDiamonds(BoundedCount::kMax);
    state.AddDiamonds(BoundedCount::kMax);
    EXPECT_EQ(state.Diamond, BoundedCount::kMax);
    // A price equal to the balance can be paid. One coin cannot, because 3 - 5 stopped at 0 above.
    EXPECT_TRUE(state.CanAfford({.coins = 0, .diamonds = BoundedCount::kMax}));
    EXPECT_FALSE(state.CanAfford({.coins = 1}));
}

TEST(PlayerStateCounters, TheRunsCoinsStopAtTheLargestCountInsteadOfWrapping) {
    PlayerState state;
    // The flag sends the amounts to two separate tallies, each within range by itself. Their sum
    // would be kMax + 95, so RunCoins has to bound the total too.
    state.CountCoinDrop(BoundedCount::kMax - 5, true);
    state.CountCoinDrop(100, false);
    EXPECT_EQ(state.RunCoins(), BoundedCount::kMax);
    // Now the head-kill tally itself passes the limit: kMax - 5 + 10 stops at kMax. The count is 2
    // because the drop of 100 was not a head kill.
    state.CountCoinDrop(10, true);
    EXPECT_EQ(state.LevelCacheHeadKillCoin, BoundedCount::kMax);
    EXPECT_EQ(state.LevelCacheHeadKillCount, 2);
}

}  // namespace
