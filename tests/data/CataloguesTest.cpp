// The built-in catalogues and the kill-coin formula.
#include <gtest/gtest.h>

#include "DataTestSupport.h"

// The base fixture resets tables and static values around each test, so changing a factor here
// does not leak into the next one.
class CataloguesTest : public DataStateTest {};

TEST_F(CataloguesTest, SuperFiresKeepTheirMenuOrder) {
    // Equal sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(GameDataManager::SuperFireIds.size(), GameDataManager::SuperFireInfoDatas.size());
    for (std::size_t i = 0; i < GameDataManager::SuperFireIds.size(); ++i)
        EXPECT_EQ(GameDataManager::SuperFireInfoDatas[i].Id, GameDataManager::SuperFireIds[i]);
    // Position 3 holds SF_05, so an id cannot be derived by counting positions from SF_01.
    EXPECT_EQ(GameDataManager::SuperFireIds[3], "SF_05");
    const SuperFireInfo* hole = GameDataManager::FindSuperFireInfo("SF_04");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->SuperFireType, SuperFireType::Hole);
    EXPECT_EQ(hole->EffectBullet, "Effects/RawArts/pp/effects_SF_04_02");
    EXPECT_TRUE(hole->EffectMuzzle.empty());
    EXPECT_TRUE(GameDataManager::FindSuperFireInfo("SF_05")->SoundHit.empty());
    EXPECT_EQ(GameDataManager::FindSuperFireInfo("SF_01")->SoundHit, std::vector<std::string>{"Sounds/Hit1"});
    EXPECT_EQ(GameDataManager::FindSuperFireInfo("SF_09"), nullptr);
}

TEST_F(CataloguesTest, ScenesAndSlotsHaveTheirUnlockRules) {
    ASSERT_EQ(GameDataManager::SceneBGs.size(), 18u);
    ASSERT_EQ(GameDataManager::SceneBGUnlockInfoDatas.size(), 18u);
    EXPECT_EQ(GameDataManager::SceneBGs.back(), "Scenes_18");
    EXPECT_EQ(GameDataManager::SceneBGUnlockInfoDatas[0].UnlockType, UnlockType::Unlocked);
    const SceneBGUnlockInfo& last = GameDataManager::SceneBGUnlockInfoDatas.back();
    EXPECT_EQ(last.Id, "Scenes_18");
    // The combined rule may carry a price of 0, as here, where the level is the part that counts.
    EXPECT_EQ(last.UnlockType, UnlockType::LevelAndDiamond);
    EXPECT_EQ(last.UnlockLevel, 830);
    EXPECT_EQ(last.UnlockDiamond, 0);

    EXPECT_EQ(GameDataManager::DefaultWeaponBySlot.at(3), "1052");
    EXPECT_EQ(GameDataManager::SlotUnlockInfoDic.at(2).UnlockDiamond, 200);
    // Slot 1 has no entry at all, so a lookup with at() would throw for it.
    EXPECT_EQ(GameDataManager::SlotUnlockInfoDic.count(1), 0u);
    EXPECT_EQ(GameDataManager::CollectionInfoDatas[0].Levels[1], "Boss40");
}

TEST_F(CataloguesTest, KillCoinsRiseEveryThreeLevels) {
    // The values fit twice the level divided by three, rounded up: level 7 gives 2.33, rounded to
    // 3, and so 6 coins.
    for (const auto& [level, coins] :
         std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {4, 4}, {6, 4}, {7, 6}}) {
        // The menu is created on the first call and reused afterwards, with its level overwritten.
        Menu(level);
        EXPECT_EQ(GameDataManager::GetBaseEnemyDropCoinCount(), coins) << "level " << level;
    }
    // The division is in single precision: 7 / 0.7f is exactly 10 there, just above 10 in double.
    StaticDatas::EnemyDropCoinFactor = 0.7f;
    // Rounding up in double would turn the quotient into 11 and the result into 22.
    Menu(7);
    EXPECT_EQ(GameDataManager::GetBaseEnemyDropCoinCount(), 20);
}
