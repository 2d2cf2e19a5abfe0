// The six tables shipped in assets/Datas load and are consistent with each other
// and with the catalogues and the built-in configuration.
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "data/GameDataLoader.h"

// Loads the shipped tables through GameDataLoader and checks the references between them, since a
// broken id would otherwise show only when a level or weapon is used. Each test starts from the
// base set-up followed by LoadAll, then walks the static containers of GameDataManager. Limits
// taken from StaticDatas tie the tables to the built-in configuration, so a change to either side
// can fail here.
class ShippedTablesTest : public DataStateTest {
protected:
    void SetUp() override {
        DataStateTest::SetUp();
        GameDataLoader::LoadAll();
    }
};

TEST_F(ShippedTablesTest, EveryLayoutNamesKnownActorsAndGroundAnchors) {
    std::set<std::string> anchors;
    // Both ends are included, which gives fourteen anchor ids, 201 to 214, kept as strings because
    // Place is one.
    for (int i = 201; i <= 214; ++i) anchors.insert(std::to_string(i));
    // Normal and boss layouts share one record type, so a single loop holds both to the same
    // rules.
    for (const auto* table : {&GameDataManager::LevelInfos, &GameDataManager::BossInfos}) {
        for (const LevelInfo& layout : *table) {
            ASSERT_FALSE(layout.SpawnInfos.empty());
            EXPECT_LE(layout.SpawnInfos.size(), 4u);
            for (const auto& wave : layout.SpawnInfos) {
                for (const SpawnInfo& s : wave) {
                    EXPECT_EQ(GameDataManager::ActorInfos.count(s.Actor), 1u) << s.Actor;
                    EXPECT_EQ(anchors.count(s.Place), 1u) << s.Place;
                    EXPECT_GT(s.Total, 0);
                }
            }
        }
    }
    for (const auto& lib : GameDataManager::RandomSubLevelLibrary) EXPECT_FALSE(lib.empty());
    for (const auto& lib : GameDataManager::RandomBossLevelLibrary) EXPECT_FALSE(lib.empty());
    EXPECT_GE(GameDataManager::LevelInfos.size(), 30u);
    // The fixed layouts must cover every sub-level of the levels before random ones start: 2
    // sub-levels with a start of 6 would need 12.
    EXPECT_GE(static_cast<int>(GameDataManager::LevelInfos.size()),
              StaticDatas::SubLevelCount * StaticDatas::StartRandomLevel);
    // Counting from 0, Boss40 is the 41st entry.
    EXPECT_GE(GameDataManager::BossInfos.size(), 41u) << "every collection layout up to Boss40 must exist";
}

TEST_F(ShippedTablesTest, ActorsIncludeTheShrinkingTypeAndBosses) {
    int bosses = 0;
    for (const auto& [id, actor] : GameDataManager::ActorInfos) {
        bosses += actor.IsBoss ? 1 : 0;
        EXPECT_GT(actor.HP, 0.0) << id;
        EXPECT_GT(actor.Speed, 0.f) << id;
        EXPECT_FALSE(actor.Prefab.empty()) << id;
    }
    EXPECT_GE(GameDataManager::ActorInfos.size(), 6u);
    EXPECT_GE(bosses, 2);
    for (const std::string& id : StaticDatas::EnemyCanBeSmallIds)
        EXPECT_EQ(GameDataManager::ActorInfos.count(id), 1u);
}

TEST_F(ShippedTablesTest, WeaponsCoverEverySlotAndHaveLevels) {
    for (const auto& [slot, id] : GameDataManager::DefaultWeaponBySlot) {
        // An assertion, because the at() on the next line would throw for an unknown id.
        ASSERT_EQ(GameDataManager::WeaponInfos.count(id), 1u) << id;
        const auto& slots = GameDataManager::WeaponInfos.at(id)->SlotLimit;
        EXPECT_NE(std::find(slots.begin(), slots.end(), slot), slots.end()) << id << " fits its default slot";
    }
    for (int slot : {0, 1, 2})
        EXPECT_GE(GameDataManager::WeaponDicBySlot.at(slot).size(), 8u) << "slot " << slot;
    for (const auto& [id, weapon] : GameDataManager::WeaponInfos) {
        const auto levels = GameDataManager::WeaponLevelInfos.find(id);
        // An empty SlotLimit marks a record that is no slot weapon; it must be absent from the
        // level table, and the rest of the loop would have no list to read.
        if (weapon->SlotLimit.empty()) {
            EXPECT_EQ(levels, GameDataManager::WeaponLevelInfos.end())
                << id << ": blast records have no levels";
            continue;
        }
        ASSERT_NE(levels, GameDataManager::WeaponLevelInfos.end()) << id;
        EXPECT_GE(levels->second.size(), 5u) << id;
        // The slot weapons upgrade for long (a saving player meets an upgrade every level or two).
        EXPECT_LE(levels->second.size(), 100u) << id;
        // Starts at 1 because each entry is compared with the one before it. Attack must rise at
        // every step, while Ammo may stay level but not fall.
        for (std::size_t i = 1; i < levels->second.size(); ++i) {
            EXPECT_GT(levels->second[i].Attack, levels->second[i - 1].Attack) << id << " level " << i;
            EXPECT_GE(levels->second[i].Ammo, levels->second[i - 1].Ammo) << id << " level " << i;
        }
    }
    for (const char* blast : {"666", "667", "668"}) {
        ASSERT_EQ(GameDataManager::WeaponInfos.count(blast), 1u);
        EXPECT_GT(GameDataManager::WeaponInfos.at(blast)->ExplodeRadius, 0.f);
    }
    EXPECT_GT(GameDataManager::WeaponMaxAmmo, 1);
}

TEST_F(ShippedTablesTest, EveryCatalogueSceneHasItsOwnRecord) {
    ASSERT_EQ(GameDataManager::SceneInfos.size(), GameDataManager::SceneBGs.size());
    // Only x and z go into the set, so two scenes sharing both collapse into one entry and the
    // final count falls short of the catalogue.
    std::set<std::pair<float, float>> positions;
    for (const std::string& id : GameDataManager::SceneBGs) {
        const SceneInfo* scene = GameDataManager::FindSceneInfo(id);
        ASSERT_NE(scene, nullptr) << id;
        EXPECT_LT(scene->FogStartDistance, scene->FogEndDistance) << id;
        positions.insert({scene->ScenePosition.x, scene->ScenePosition.z});
    }
    EXPECT_EQ(positions.size(), GameDataManager::SceneBGs.size());
}

TEST_F(ShippedTablesTest, LoadingRunsOncePerProcess) {
    // The fixture has already loaded the tables, so this address must survive a second LoadAll for
    // pointers to the entries to stay valid.
    const LevelInfo* first = &GameDataManager::LevelInfos[0];
    GameDataLoader::LoadAll();
    EXPECT_EQ(first, &GameDataManager::LevelInfos[0]) << "tables already filled are not read again";
}
