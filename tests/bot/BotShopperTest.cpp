// How the bot judges weapons and purchases from what the shop shows.
#include <gtest/gtest.h>

#include "bot/BotShopper.h"
#include "bot/WeaponValue.h"

TEST(WeaponValueTest, DamageASecondCountsTheMagazineTheReloadThePelletsAndBlades) {
    struct Case {
        const char* what;
        WeaponStats stats;
        WeaponTraits traits;
        double expected;
    } cases[] = {
        // 12 rounds at 4 a second take 3 s, then 1.2 s to reload: 22 x 12 / 4.2.
        {"pistol", {22, 12, 1.2}, {4.f, 1, false}, 22.0 * 12 / 4.2},
        {"no reload", {10, 5, 0}, {2.f, 1, false}, 20.0},
        // Every pellet of a shot can hit.
        {"shotgun", {12, 6, 2.4}, {1.1f, 10, false}, 120.0 * 6 / (6 / 1.1 + 2.4)},
        // A blade swings at its rate and never reloads.
        {"blade", {38, 1, 0.4}, {3.f, 1, true}, 114.0},
        {"no magazine shown", {5, 0, 1}, {10.f, 1, false}, 50.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WeaponValue::DamagePerSecond(c.stats, c.traits), c.expected, 1e-4) << c.what;
}

TEST(BotShopperTest, APurchaseIsWorthWhatItAddsToTheStrongestWeaponForItsPrice) {
    ShopOffer upgrade;
    upgrade.kind = ShopOffer::Kind::Upgrade;
    upgrade.valueNow = 60;
    upgrade.valueNext = 80;
    upgrade.coins = 500;
    EXPECT_NEAR(BotShopper::ValuePerCoin(upgrade, 60), 20 / 500.0, 1e-12);
    EXPECT_NEAR(BotShopper::ValuePerCoin(upgrade, 70), 10 / 500.0, 1e-12) << "only what passes the strongest";
    EXPECT_EQ(BotShopper::ValuePerCoin(upgrade, 90), 0) << "a backup slot is not worth coins";

    ShopOffer unlock;
    unlock.kind = ShopOffer::Kind::Unlock;
    unlock.valueNow = 100;  // an unlock is worth its first level
    unlock.valueNext = 120;
    unlock.coins = 1000;
    EXPECT_NEAR(BotShopper::ValuePerCoin(unlock, 60), 40 / 1000.0, 1e-12);

    // Thirty diamonds cost more than 500 coins: diamonds are scarcer.
    ShopOffer byDiamonds = upgrade;
    byDiamonds.coins = 0;
    byDiamonds.diamonds = 30;
    EXPECT_LT(BotShopper::ValuePerCoin(byDiamonds, 60), BotShopper::ValuePerCoin(upgrade, 60));

    ShopOffer maxed = upgrade;
    maxed.kind = ShopOffer::Kind::Max;
    EXPECT_EQ(BotShopper::ValuePerCoin(maxed, 60), 0);
}
