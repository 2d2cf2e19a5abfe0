// JSON forms of the table records: key spellings, defaults for missing keys,
// unknown keys ignored, wrong types rejected with the key named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ActorInfo.h"
#include "data/LevelInfo.h"
#include "data/SceneInfo.h"
#include "data/WeaponInfo.h"
#include "data/WeaponLevelInfo.h"

using nlohmann::json;

// Checks the defaults a record takes when its keys are absent. Several are not zero (HeadHP 5,
// ForceScale 1, the three Hit lives 2, IsAimFire true), so a reader that zeroed missing fields
// would fail here.
TEST(RecordsTest, MissingKeysTakeTheirDefaults) {
    const auto actor = json::parse(R"({"Prefab":"Zombie_Walker","Unknown":7})").get<ActorInfo>();
    EXPECT_EQ(actor.Prefab, "Zombie_Walker");
    EXPECT_DOUBLE_EQ(actor.HP, 0.0);
    EXPECT_DOUBLE_EQ(actor.HeadHP, 5.0);
    EXPECT_FLOAT_EQ(actor.ForceScale, 1.f);
    EXPECT_FALSE(actor.IsBoss);

    const auto weapon = json::parse(R"({"ID":"1001","Extra":{"a":1}})").get<WeaponInfo>();
    EXPECT_TRUE(weapon.IsAimFire);
    EXPECT_FLOAT_EQ(weapon.HitActorLife, 2.f);
    EXPECT_FLOAT_EQ(weapon.HitSceneLife, 2.f);
    EXPECT_FLOAT_EQ(weapon.HitExplodeLife, 2.f);
    EXPECT_TRUE(weapon.SlotLimit.empty());

    const auto level = json::parse(R"({"SpawnInfos":[[{"Place":"203","Total":3,"Actor":"201",
                                       "IsAwaitDead":true}]]})")
                           .get<LevelInfo>();
    // ASSERT, because the next line indexes the first wave and must not run on an empty list.
    ASSERT_EQ(level.SpawnInfos.size(), 1u);
    const SpawnInfo& spawn = level.SpawnInfos[0][0];
    EXPECT_EQ(spawn.Place, "203");
    EXPECT_EQ(spawn.Total, 3);
    EXPECT_TRUE(spawn.IsAwaitDead);
    EXPECT_FLOAT_EQ(spawn.MaxAwaitTime, 0.f);  // awaits the death without a cap
}

TEST(RecordsTest, AuthoredValuesSurviveARoundTrip) {
    // The values are chosen so that a lost key shows: IsAimFire is false against a default of
    // true, and SlotLimit {2, 0} would reveal any sorting.
    WeaponInfo weapon;
    weapon.ID = "1012";
    weapon.SlotLimit = {2, 0};
    weapon.BodyHorivontalOffset = 0.5f;
    weapon.ReloadAnimationPercent = {0.f, 0.25f};
    weapon.IsAimFire = false;
    const json j = weapon;
    // The key keeps exactly this spelling. Unknown keys are ignored, so a writer and a reader that
    // spell it differently would lose the offset without an error.
    EXPECT_TRUE(j.contains("BodyHorivontalOffset"));
    const auto back = j.get<WeaponInfo>();
    EXPECT_EQ(back.SlotLimit, weapon.SlotLimit);
    // Exact comparison works because a float widened to a JSON double narrows back to the same
    // value.
    EXPECT_EQ(back.ReloadAnimationPercent, weapon.ReloadAnimationPercent);
    EXPECT_FALSE(back.IsAimFire);

    const WeaponLevelInfo lv = json::parse(R"({"Level":2,"Reload":1.2,"Ammo":14,"Attack":30.5,"Coins":900})");
    EXPECT_EQ(lv.Ammo, 14);
    EXPECT_DOUBLE_EQ(lv.Attack, 30.5);
    EXPECT_EQ(lv.Diamond, 0);
}

TEST(RecordsTest, FogColourIsScaledAndOpaque) {
    const auto scene = json::parse(R"({"ScenePrefabPath":"Scenes_03","ScenePosition":{"x":1,"y":2,"z":3},
                                       "FogStartDistance":10,"FogEndDistance":70,
                                       "FogColor":{"r":255,"g":128,"b":0,"a":0}})")
                           .get<SceneInfo>();
    EXPECT_FLOAT_EQ(scene.ScenePosition.z, 3.f);
    // Channels are divided by 255: 255 gives 1, 128 gives about 0.502 and 0 gives 0. Alpha does
    // not follow that rule; it is 1 here although the record says 0.
    const engine::Color applied = scene.AppliedFogColor();
    EXPECT_FLOAT_EQ(applied.r, 1.f);
    EXPECT_NEAR(applied.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(applied.b, 0.f);
    EXPECT_FLOAT_EQ(applied.a, 1.f);
}

TEST(RecordsTest, WrongTypesAreRejectedNamingTheKey) {
    try {
        (void)json::parse(R"({"HP":"lots"})").get<ActorInfo>();
        FAIL() << "a text health was accepted";
    } catch (const std::exception& e) {
        // Only the key's presence in the text is required, so the exception type and the wording
        // around it may change.
        EXPECT_NE(std::string(e.what()).find("HP"), std::string::npos) << e.what();
    }
    // An array has none of the keys. If it were read like an object, every field would take its
    // default and a blank weapon would pass unnoticed.
    EXPECT_ANY_THROW((void)json::parse("[1,2]").get<WeaponInfo>());
}
