// The automation driver reads and writes the data holders by field name.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DataModule.h"
#include "data/GameDataLoader.h"
#include "platform/resources/NamedRoots.h"
#include "ui/MenuModule.h"

using engine::NamedRoots;

// Checks that game data and the running menu can be reached as JSON through a name. The fixture
// registers the data and menu modules after the base set-up, so each test finds its roots in
// place. Dump gives an optional JSON snapshot and Apply writes the named fields back into live
// state.
class NamedRootsTest : public DataStateTest {
protected:
    void SetUp() override {
        DataStateTest::SetUp();
        RegisterDataModule();
        RegisterMenuModule();
    }
};

TEST_F(NamedRootsTest, ConfigurationFieldsReadAndWriteByName) {
    const auto dump = NamedRoots::Dump("StaticDatas");
    ASSERT_TRUE(dump.has_value());
    EXPECT_DOUBLE_EQ((*dump)["LevelAirDropProb"].get<double>(), 0.65);
    EXPECT_EQ((*dump)["AirDropAnchorIds"].size(), 6u);
    EXPECT_TRUE(dump->contains("lastLevelSucceedVideosIndex"));
    EXPECT_TRUE(dump->contains("LevelAirDropProbDic"));

    // The snapshot taken above does not follow this write, so the result is read from the static
    // fields themselves.
    EXPECT_TRUE(NamedRoots::Apply("StaticDatas", {{"MaxHealth", 8}, {"EnemyCanBeSmallIds", {"201", "212"}}}));
    EXPECT_EQ(StaticDatas::MaxHealth, 8);
    EXPECT_EQ(StaticDatas::EnemyCanBeSmallIds.size(), 2u);
}

TEST_F(NamedRootsTest, TablesAndCataloguesAreVisible) {
    GameDataLoader::LoadAll();
    const auto dump = NamedRoots::Dump("GameDataManager");
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["WeaponInfos"]["1001"]["PrefabName"],
              GameDataManager::WeaponInfos.at("1001")->PrefabName);
    EXPECT_EQ((*dump)["SuperFireInfoDatas"][3]["SuperFireType"], "ContinuousFire");
    EXPECT_EQ((*dump)["SceneInfos"].size(), 18u);
    EXPECT_EQ((*dump)["WeaponDicBySlot"].size(), GameDataManager::WeaponDicBySlot.size());
    EXPECT_TRUE(NamedRoots::Apply("GameDataManager", {{"LevelSucceedTimes", 3}}));
    EXPECT_EQ(GameDataManager::LevelSucceedTimes, 3);
    // The counter is static and outlives the test body, so the 3 written through Apply is taken
    // back here.
    GameDataManager::LevelSucceedTimes = 0;
}

TEST_F(NamedRootsTest, TheLiveControllerIsVisible) {
    EXPECT_TRUE(NamedRoots::Has("GameMenu"));
    Menu(12, 300, 40);
    const auto dump = NamedRoots::Dump("GameMenu");
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["currentLevel"], 12);
    // Coin is addressed by its bare name although it lives in the player record; the write
    // replaces the 300 given to Menu.
    EXPECT_TRUE(NamedRoots::Apply("GameMenu", {{"Coin", 999}}));
    EXPECT_EQ(GameFlow::Current().player.Coin, 999);
}
