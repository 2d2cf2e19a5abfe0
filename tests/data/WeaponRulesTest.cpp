// Level growth, battle attack, blast records, affordability checks and shop values.
#include <gtest/gtest.h>

#include <climits>

#include "DataTestSupport.h"
#include "data/GameDataLoader.h"
#include "data/WeaponRules.h"

class WeaponRulesTest : public DataStateTest {
protected:
    void SetUp() override {
        DataStateTest::SetUp();
        GameDataLoader::LoadWeapons(R"([
          {"ID":"G","Attack":10,"LevelAttackGrow":3,"SlotLimit":[1],"UnlockLevel":4,"Coins":500,"Diamond":20,
           "ReloadDuration":2.0},
          {"ID":"F","Attack":1,"SlotLimit":[1],"UnlockLevel":6},
          {"ID":"One","SlotLimit":[0],"ReloadDuration":1.0},
          {"ID":"667","Attack":100,"LevelAttackGrow":2}])");
        GameDataLoader::LoadWeaponLvUp(R"({
          "G":[{"Reload":1,"Ammo":10,"Attack":20,"Coins":100,"Diamond":5},
               {"Reload":1.25,"Ammo":12,"Attack":30,"Coins":300,"Diamond":0},
               {"Reload":2,"Ammo":20,"Attack":50}],
          "One":[{"Reload":0.5,"Ammo":5,"Attack":8,"Coins":1,"Diamond":1}]})");
    }
};

TEST_F(WeaponRulesTest, GrowthTermStartsAtLevelTwentyAndStopsAtTheCap) {
    struct Case {
        int level, cap;
        std::int64_t expected;
    };
    for (const Case c : {Case{1, 10000, 0}, Case{19, 10000, 0}, Case{20, 10000, 60}, Case{45, 10000, 270},
                         Case{100, 10000, 1500}, Case{250, 100, 1500}}) {
        EXPECT_EQ(WeaponRules::LevelGrowthTerm(c.level, c.cap, 3), c.expected) << "level " << c.level;
    }
    // A product past 32 bits is still exact.
    EXPECT_EQ(WeaponRules::LevelGrowthTerm(100000, INT_MAX, 1000), std::int64_t{5000} * 100000 * 1000);

    Menu(250);
    StaticDatas::MaxEnemyHPGrowLevel = 100;
    EXPECT_EQ(WeaponRules::LevelGrowthTerm(GameDataManager::GetWeaponInfo("G")), 1500);
}

TEST_F(WeaponRulesTest, BattleAttackFollowsTheLevelEntryAndTheGameLevel) {
    Menu(45);
    WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    WeaponRules::ApplyLevelGrownAttack(g, 1);
    EXPECT_DOUBLE_EQ(g.Damage(), 30 + 270);
    WeaponRules::ApplyLevelGrownAttack(g, 1);
    EXPECT_DOUBLE_EQ(g.Damage(), 300) << "set-up twice at one level gives the same attack";

    // Blast records keep adding one term per blast.
    WeaponInfo& barrel = GameDataManager::GetWeaponInfo("667");
    WeaponRules::RaiseBlastRecord(barrel);
    const double first = barrel.Damage();
    WeaponRules::RaiseBlastRecord(barrel);
    EXPECT_DOUBLE_EQ(first, 100 + 180);
    EXPECT_DOUBLE_EQ(barrel.Damage() - first, 180);
}

TEST_F(WeaponRulesTest, EffectiveLevelAppliesTheTrialAndClampsStoredLevels) {
    GameMenu& menu = Menu(1);
    EXPECT_EQ(WeaponRules::EffectiveLevel("G", 1), 1);
    EXPECT_EQ(WeaponRules::EffectiveLevel("G", 7), 2) << "past the end: the last level";
    menu.IsChooseTrialWeapon = true;
    menu.ShowingWeaponCanTrialId = "G";
    EXPECT_EQ(WeaponRules::EffectiveLevel("G", 0), 2);
    EXPECT_EQ(WeaponRules::EffectiveLevel("One", 0), 0);
    ASSERT_NE(GameDataManager::GetWeaponLevelInfo("G", 9), nullptr);
    EXPECT_EQ(GameDataManager::GetWeaponLevelInfo("G", 9)->Ammo, 20);
    EXPECT_EQ(GameDataManager::GetWeaponLevelInfo("F", 0), nullptr);
}

TEST_F(WeaponRulesTest, UnlockNeedsLevelCoinsAndDiamonds) {
    struct Case {
        int level, coin, diamond;
        bool expected;
    };
    for (const Case c : {Case{4, 500, 20, true}, Case{3, 500, 20, false}, Case{4, 499, 20, false},
                         Case{4, 500, 19, false}}) {
        Menu(c.level, c.coin, c.diamond);
        EXPECT_EQ(GameDataManager::CheckWeaponCanUnlock("G"), c.expected) << c.level << " " << c.coin;
    }
    Menu(5, 0, 0);
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUnlock("F"));
    Menu(6, 0, 0);
    EXPECT_TRUE(GameDataManager::CheckWeaponCanUnlock("F")) << "a free weapon unlocks at its level";
    EXPECT_THROW(GameDataManager::CheckWeaponCanUnlock("nope"), std::out_of_range);
}

TEST_F(WeaponRulesTest, UpgradeStopsAtTheLastLevel) {
    Menu(1, 100, 5);
    EXPECT_TRUE(GameDataManager::CheckWeaponCanUpgrade("G", 0));
    Menu(1, 99, 5);
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 0));
    Menu(1, 1000000, 1000000);
    EXPECT_TRUE(GameDataManager::CheckWeaponCanUpgrade("G", 1));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 2));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 5));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("One", 0)) << "a single level is the last level";
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("F", 0)) << "no level list";
}

TEST_F(WeaponRulesTest, ShopValuesUseTheCatalogueMaxima) {
    const WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    const WeaponLevelInfo& top = GameDataManager::WeaponLevelInfos.at("G")[2];
    const WeaponLevelInfo& mid = GameDataManager::WeaponLevelInfos.at("G")[1];
    EXPECT_EQ(WeaponRules::ReloadTimeText(g, mid), "1.60");
    EXPECT_DOUBLE_EQ(WeaponRules::AttackBarFraction(top), 1.0);
    EXPECT_FLOAT_EQ(WeaponRules::AmmoBarFraction(mid), 12.f / 20.f);
    // The slowest reload over all entries is G's first (2 s); One takes 2 s as well.
    EXPECT_FLOAT_EQ(WeaponRules::ReloadBarFraction(g, top), 1.f - 1.f / 2.f);
}

TEST_F(WeaponRulesTest, PricesCarryBothCurrenciesAndAreCheckedWhole) {
    const WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    const Price unlock = WeaponRules::UnlockPrice(g);
    EXPECT_EQ(unlock.coins, 500);
    EXPECT_EQ(unlock.diamonds, 20);
    const Price upgrade = WeaponRules::UpgradePrice(GameDataManager::WeaponLevelInfos.at("G")[0]);
    EXPECT_EQ(upgrade.coins, 100);
    EXPECT_EQ(upgrade.diamonds, 5);
    struct Case {
        int coins, diamonds;
        bool unlocks;
    };
    // A weapon priced in diamonds never unlocks for coins alone, nor for none.
    for (const Case c :
         {Case{500, 20, true}, Case{100000, 0, false}, Case{0, 0, false}, Case{0, 100000, false}})
        EXPECT_EQ(WeaponRules::CanUnlock(g, 4, c.coins, c.diamonds), c.unlocks)
            << c.coins << " " << c.diamonds;
    EXPECT_TRUE(WeaponRules::UnlockPrice(GameDataManager::GetWeaponInfo("F")).IsFree());
}

TEST_F(WeaponRulesTest, ReloadWithoutAFactorKeepsTheWeaponsOwnTime) {
    const WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    WeaponLevelInfo noFactor = GameDataManager::WeaponLevelInfos.at("G")[0];
    noFactor.Reload = 0.f;
    EXPECT_FLOAT_EQ(WeaponRules::ReloadTime(g, noFactor), 2.f);
    EXPECT_EQ(WeaponRules::ReloadTimeText(g, noFactor), "2.00");
}

TEST_F(WeaponRulesTest, TheWalletPaysWholePricesOrNothing) {
    GameMenu& menu = Menu(1, 300, 10);
    EXPECT_FALSE(menu.Spend({.coins = 200, .diamonds = 11}));
    EXPECT_EQ(menu.Coin, 300) << "a price not wholly affordable takes nothing";
    EXPECT_EQ(menu.Diamond, 10);
    EXPECT_TRUE(menu.Spend({.coins = 200, .diamonds = 10}));
    EXPECT_EQ(menu.Coin, 100);
    EXPECT_EQ(menu.Diamond, 0);
    EXPECT_TRUE(menu.Spend({}));
}

TEST_F(WeaponRulesTest, TrialWeightHalvesSlotOneWeaponsRoundingUp) {
    WeaponInfo w;
    struct Case {
        std::vector<int> slots;
        int unlockLevel, weight;
    };
    for (const Case& c :
         {Case{{1}, 7, 4}, Case{{1}, 8, 4}, Case{{0, 1}, 1, 1}, Case{{2}, 7, 7}, Case{{0}, 0, 0}}) {
        w.SlotLimit = c.slots;
        w.UnlockLevel = c.unlockLevel;
        EXPECT_EQ(WeaponRules::TrialWeight(w), c.weight) << c.unlockLevel;
    }
}
