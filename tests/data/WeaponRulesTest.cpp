// Level growth, battle attack, blast records, affordability checks and shop values.
#include <gtest/gtest.h>

#include <climits>

#include "DataTestSupport.h"
#include "data/GameDataLoader.h"
#include "data/WeaponRules.h"
#include "support/LogCapture.h"

// Exercises the weapon arithmetic on a small hand-written table in place of the shipped one. The
// fixture loads weapons and their level lists, and Menu then sets the game level, coins and
// diamonds that the GameDataManager checks read from shared state. The WeaponRules functions
// mostly take those numbers as arguments, so several rules are tried both directly and through the
// live game. Weapon levels are indexes from 0 into a level list.
class WeaponRulesTest : public DataStateTest {
protected:
    void SetUp() override {
        DataStateTest::SetUp();
        // G has every field and three levels, F has neither price nor level list, One has a single
        // level, and 667 has no slot, as blast records do. Many expected numbers below come
        // straight from these rows.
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
    // The term is level x growth x (level / 20) with whole-number division, after the level is
    // held to the cap. Level 19 gives 0, 20 gives 20 x 3 x 1 = 60 and 45 gives 45 x 3 x 2 = 270.
    // Level 250 under a cap of 100 counts as 100: 100 x 3 x 5 = 1500.
    for (const Case c : {Case{1, 10000, 0}, Case{19, 10000, 0}, Case{20, 10000, 60}, Case{45, 10000, 270},
                         Case{100, 10000, 1500}, Case{250, 100, 1500}}) {
        EXPECT_EQ(WeaponRules::LevelGrowthTerm(c.level, c.cap, 3), c.expected) << "level " << c.level;
    }
    // A product past 32 bits is still exact.
    EXPECT_EQ(WeaponRules::LevelGrowthTerm(100000, INT_MAX, 1000), std::int64_t{5000} * 100000 * 1000);

    Menu(250);
    StaticDatas::MaxEnemyHPGrowLevel = 100;
    // This overload takes the level from the menu, the cap from StaticDatas and the growth of 3
    // from the weapon.
    EXPECT_EQ(WeaponRules::LevelGrowthTerm(GameDataManager::GetWeaponInfo("G")), 1500);
}

TEST_F(WeaponRulesTest, BattleAttackFollowsTheLevelEntryAndTheGameLevel) {
    Menu(45);
    WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    WeaponRules::ApplyLevelGrownAttack(g, 1);
    // Index 1 has Attack 30, which replaces the weapon's own 10 before the growth term for level
    // 45 is added.
    EXPECT_DOUBLE_EQ(g.Damage(), 30 + 270);
    WeaponRules::ApplyLevelGrownAttack(g, 1);
    EXPECT_DOUBLE_EQ(g.Damage(), 300) << "set-up twice at one level gives the same attack";

    // Blast records keep adding one term per blast.
    WeaponInfo& barrel = GameDataManager::GetWeaponInfo("667");
    WeaponRules::RaiseBlastRecord(barrel);
    // Copied out because barrel refers to the stored record, which the next call raises again. The
    // growth of 2 at level 45 adds 45 x 2 x 2 = 180 each time: 100, 280, 460.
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
    // The weapon on trial is played at its last level, so a stored 0 becomes 2.
    EXPECT_EQ(WeaponRules::EffectiveLevel("G", 0), 2);
    // The trial flag is on, but One is not the weapon being shown and keeps its stored level.
    EXPECT_EQ(WeaponRules::EffectiveLevel("One", 0), 0);
    ASSERT_NE(GameDataManager::GetWeaponLevelInfo("G", 9), nullptr);
    EXPECT_EQ(GameDataManager::GetWeaponLevelInfo("G", 9)->Ammo, 20);
    // A level too high is held to the last entry, but without a list there is nothing to hold it
    // to, so callers must expect null.
    EXPECT_EQ(GameDataManager::GetWeaponLevelInfo("F", 0), nullptr);
}

TEST_F(WeaponRulesTest, UnlockNeedsLevelCoinsAndDiamonds) {
    struct Case {
        int level, coin, diamond;
        bool expected;
    };
    // The first case meets all three limits exactly; each of the others misses a single one by 1.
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
    // The price of moving from level 0 to 1 is stored in entry 0, the level being left.
    EXPECT_TRUE(GameDataManager::CheckWeaponCanUpgrade("G", 0));
    Menu(1, 99, 5);
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 0));
    // The wallet is far above any price, so only the end of the level list can refuse from here
    // on.
    Menu(1, 1000000, 1000000);
    EXPECT_TRUE(GameDataManager::CheckWeaponCanUpgrade("G", 1));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 2));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("G", 5));
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("One", 0)) << "a single level is the last level";
    EXPECT_FALSE(GameDataManager::CheckWeaponCanUpgrade("F", 0)) << "no level list";
}

TEST_F(WeaponRulesTest, TheNextUpgradesPriceIsNoneAtTheLastLevelWithoutAWarning) {
    // The balance report asks this of every slot weapon after every level: a weapon at its last
    // level is a normal answer, not a data fault to log each time.
    LogCapture log;
    const std::optional<Price> first = WeaponRules::NextUpgradePrice("G", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->coins, 100);
    EXPECT_EQ(first->diamonds, 5);
    EXPECT_EQ(WeaponRules::NextUpgradePrice("G", 1)->coins, 300);
    EXPECT_FALSE(WeaponRules::NextUpgradePrice("G", 2));
    EXPECT_FALSE(WeaponRules::NextUpgradePrice("G", 9));
    EXPECT_FALSE(WeaponRules::NextUpgradePrice("One", 0));
    EXPECT_FALSE(WeaponRules::NextUpgradePrice("F", 0));
    EXPECT_FALSE(WeaponRules::CanUpgrade("G", 5, 1000000, 1000000));
    // Comparing the whole list instead of its size makes a failure print the warnings themselves.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
}

TEST_F(WeaponRulesTest, ReloadTimeTextDividesTheWeaponsDurationByTheLevelsFactor) {
    const WeaponInfo& g = GameDataManager::GetWeaponInfo("G");
    // 2.0 s / 1.25 = 1.6 s, shown with two decimals.
    EXPECT_EQ(WeaponRules::ReloadTimeText(g, GameDataManager::WeaponLevelInfos.at("G")[1]), "1.60");
}

TEST_F(WeaponRulesTest, StatBarsMeasureAgainstTheBestOfTheWeaponsFamily) {
    // Two pistols of slot 1, a sniper that fires as they do (TypeId 1) from slot 0 with an attack
    // and a magazine that dwarf theirs, a launcher and a blade without a magazine.
    GameDataLoader::LoadWeapons(R"([
      {"ID":"P","TypeId":1,"SlotLimit":[1],"ReloadDuration":2.0},
      {"ID":"Q","TypeId":1,"SlotLimit":[1,0],"ReloadDuration":1.0},
      {"ID":"S","TypeId":1,"SlotLimit":[0,1],"ReloadDuration":0.5},
      {"ID":"L","TypeId":4,"SlotLimit":[0],"ReloadDuration":4.0},
      {"ID":"K","TypeId":5,"SlotLimit":[1],"ReloadDuration":0.5}])");
    GameDataLoader::LoadWeaponLvUp(R"({
      "P":[{"Reload":1,"Ammo":10,"Attack":20},{"Reload":2,"Ammo":15,"Attack":40}],
      "Q":[{"Reload":1.25,"Ammo":30,"Attack":10}],
      "S":[{"Reload":1,"Ammo":90,"Attack":500}],
      "L":[{"Reload":1,"Ammo":1,"Attack":1000}],
      "K":[{"Reload":1,"Ammo":0,"Attack":60}]})");
    const auto& levels = GameDataManager::WeaponLevelInfos;
    struct Case {
        const char* id;
        std::size_t level;
        double attack;
        float ammo, reload;
    };
    // Each entry is measured against the family at the same entry (Q has only its first): P's
    // first against its own 20 attack, Q's 30 rounds and 0.8 s; its second against its own 40.
    for (const Case c :
         {Case{"P", 0, 1.0, 10.f / 30.f, 0.4f}, Case{"P", 1, 1.0, 0.5f, 0.8f}, Case{"Q", 0, 0.5, 1.f, 1.f},
          Case{"L", 0, 1.0, 1.f, 1.f}, Case{"K", 0, 1.0, 0.f, 1.f}}) {
        // TypeId and the first slot listed form the family, which keeps S out of P's although both
        // list slot 1. For the second entry of P, Q still counts with its only one: 15 rounds
        // against 30 give 0.5.
        const WeaponInfo& w = GameDataManager::GetWeaponInfo(c.id);
        const WeaponLevelInfo& l = levels.at(c.id)[c.level];
        EXPECT_DOUBLE_EQ(WeaponRules::AttackBarFraction(w, l), c.attack) << c.id << " " << c.level;
        // K has no magazine, so its family's best is 0 as well; the bar must read 0 and not the
        // result of 0 / 0.
        EXPECT_FLOAT_EQ(WeaponRules::AmmoBarFraction(w, l), c.ammo) << c.id << " " << c.level;
        // Shorter is better here, so the best time is divided by the weapon's own. P first takes
        // 2.0 / 1 = 2 s against Q's 1.0 / 1.25 = 0.8 s, which gives 0.4; its second entry takes 1
        // s and gives 0.8.
        EXPECT_FLOAT_EQ(WeaponRules::ReloadBarFraction(w, l), c.reload) << c.id << " " << c.level;
    }
    // An entry from outside the tables counts as the last and fills the bar, never more.
    WeaponLevelInfo stronger;
    // All three values beat the family: attack 80 against 40, 60 rounds against 30, and 2.0 / 8 =
    // 0.25 s against 0.8 s. Unclamped, each fraction would pass 1.
    stronger.Attack = 80;
    stronger.Ammo = 60;
    stronger.Reload = 8.f;
    const WeaponInfo& p = GameDataManager::GetWeaponInfo("P");
    EXPECT_DOUBLE_EQ(WeaponRules::AttackBarFraction(p, stronger), 1.0);
    EXPECT_FLOAT_EQ(WeaponRules::AmmoBarFraction(p, stronger), 1.f);
    EXPECT_FLOAT_EQ(WeaponRules::ReloadBarFraction(p, stronger), 1.f);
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
    // A copy, so clearing the factor does not reach the shared level table.
    WeaponLevelInfo noFactor = GameDataManager::WeaponLevelInfos.at("G")[0];
    // The factor is a divisor, so 0 has to be treated as no change to the weapon's 2 seconds.
    noFactor.Reload = 0.f;
    EXPECT_FLOAT_EQ(WeaponRules::ReloadTime(g, noFactor), 2.f);
    EXPECT_EQ(WeaponRules::ReloadTimeText(g, noFactor), "2.00");
}

TEST_F(WeaponRulesTest, TheWalletPaysWholePricesOrNothing) {
    GameMenu& menu = Menu(1, 300, 10);
    // The coins would suffice and the diamonds are one short. Both amounts must be checked before
    // either is taken, or the 200 coins would already be gone.
    EXPECT_FALSE(menu.Spend({.coins = 200, .diamonds = 11}));
    EXPECT_EQ(menu.player.Coin, 300) << "a price not wholly affordable takes nothing";
    EXPECT_EQ(menu.player.Diamond, 10);
    // A price equal to what is left is affordable and may empty the purse.
    EXPECT_TRUE(menu.Spend({.coins = 200, .diamonds = 10}));
    EXPECT_EQ(menu.player.Coin, 100);
    EXPECT_EQ(menu.player.Diamond, 0);
    // An empty price succeeds even with no diamonds left, which is how free items pass through the
    // same call.
    EXPECT_TRUE(menu.Spend({}));
}

TEST_F(WeaponRulesTest, TrialWeightHalvesSlotOneWeaponsRoundingUp) {
    WeaponInfo w;
    struct Case {
        std::vector<int> slots;
        int unlockLevel, weight;
    };
    // For slot 1, 7 / 2 = 3.5 becomes 4, the same as for 8. Rounding up also keeps a weapon
    // unlocked at level 1 at weight 1, where rounding down would give it 0. Slots 0 and 2 alone
    // use the unlock level as it is.
    for (const Case& c :
         {Case{{1}, 7, 4}, Case{{1}, 8, 4}, Case{{0, 1}, 1, 1}, Case{{2}, 7, 7}, Case{{0}, 0, 0}}) {
        w.SlotLimit = c.slots;
        w.UnlockLevel = c.unlockLevel;
        EXPECT_EQ(WeaponRules::TrialWeight(w), c.weight) << c.unlockLevel;
    }
}
