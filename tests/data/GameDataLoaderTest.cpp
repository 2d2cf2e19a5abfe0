// The table loading step: library filing, slot lists, maxima, and faults that
// stop loading with the file and the record named.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DataLoadError.h"
#include "data/GameDataLoader.h"

namespace {

// Builds a JSON array with one LayoutJson(n) per argument, in order, so an argument's position is
// also its record index. The text starts as the bracket alone, and a size above 1 means an element
// is already there, so commas only go between elements. An empty list gives "[]".
std::string LevelsJson(std::initializer_list<int> firstWaves) {
    std::string text = "[";
    for (int n : firstWaves) {
        if (text.size() > 1) text += ',';
        text += LayoutJson(n);
    }
    return text + "]";
}

// A boss layout: the boss totals split over two waves, plus a crowd of normal enemies that must not count.
std::string BossLayoutJson(int bossTotal) {
    // Integer division rounds down and the second wave takes the rest, so an odd total is kept
    // whole: 3 becomes 1 + 2 and 9 becomes 4 + 5.
    const int first = bossTotal / 2;
    // "301" carries the boss share and "201" is the crowd. If the crowd counted, a boss total of 3
    // would read 23 and the layout would no longer be filed in library 0.
    return R"({"SpawnInfos":[[)" + SpawnJson("301", first) + "," + SpawnJson("201", 20) + "],[" +
           SpawnJson("301", bossTotal - first) + "]]}";
}

// Runs the load and expects a DataLoadError whose text holds every fragment. Another exception
// type is not caught here and fails the test through gtest. FAIL() only returns from this helper,
// so the calling test goes on to its next check.
void ExpectLoadError(const std::function<void()>& load, const std::vector<std::string>& fragments) {
    try {
        load();
        FAIL() << "loading succeeded";
    } catch (const DataLoadError& e) {
        // EXPECT rather than ASSERT, so one run reports all the missing fragments together with
        // the full message.
        for (const auto& f : fragments)
            EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
    }
}

// Unlock levels are deliberately out of table order (10, 3, 0, 7), so a slot list in unlock order
// cannot come from file order by chance. "D" names slot 2 before slot 0, and "C" has no SlotLimit
// key.
const char* kWeaponsJson = R"([
  {"ID":"A","SlotLimit":[0],"UnlockLevel":10,"ReloadDuration":2.0},
  {"ID":"B","SlotLimit":[0,2],"UnlockLevel":3,"ReloadDuration":3.0},
  {"ID":"C","UnlockLevel":0},
  {"ID":"D","SlotLimit":[2,0],"UnlockLevel":7,"ReloadDuration":1.0}])";

}  // namespace

// The loader fills static tables of GameDataManager, so within a test each load builds on the
// earlier ones: actors before layouts, weapons before their level lists.
class GameDataLoaderTest : public DataStateTest {};

TEST_F(GameDataLoaderTest, LevelLayoutsAreFiledByTheirFirstWave) {
    // Actors come first because spawn entries name them by id, and a layout with an unknown id is
    // refused.
    GameDataLoader::LoadActors(kTwoActorsJson);
    // The sizes sit on the library borders: 5 goes to library 0, 6 and 8 to library 1, 9 to
    // library 2. The libraries store record indexes, not sizes, so sizes 5 and 1 appear as 0 and
    // 4.
    GameDataLoader::LoadLevels(LevelsJson({5, 6, 8, 9, 1}));
    const auto& lib = GameDataManager::RandomSubLevelLibrary;
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_EQ(lib[0], (std::vector<int>{0, 4}));
    EXPECT_EQ(lib[1], (std::vector<int>{1, 2}));
    EXPECT_EQ(lib[2], (std::vector<int>{3}));
    EXPECT_EQ(GameDataManager::LevelInfos.size(), 5u);
}

TEST_F(GameDataLoaderTest, BossLayoutsAreFiledByTheirBossTotal) {
    GameDataLoader::LoadActors(kTwoActorsJson);
    // Totals 3 and 4 straddle the first border, 8 and 9 the second. The split shows that both
    // waves are summed: 9 is stored as 4 + 5, and its first wave alone would put it in library 1.
    GameDataLoader::LoadBoss(
        JoinArray({BossLayoutJson(3), BossLayoutJson(4), BossLayoutJson(8), BossLayoutJson(9)}));
    const auto& lib = GameDataManager::RandomBossLevelLibrary;
    EXPECT_EQ(lib[0], (std::vector<int>{0}));
    EXPECT_EQ(lib[1], (std::vector<int>{1, 2}));
    EXPECT_EQ(lib[2], (std::vector<int>{3}));
}

TEST_F(GameDataLoaderTest, SlotListsFollowUnlockLevelAndMaximaCoverEveryLevel) {
    GameDataLoader::LoadWeapons(kWeaponsJson);
    EXPECT_EQ(GameDataManager::WeaponIds, (std::vector<std::string>{"A", "B", "C", "D"}));
    // Lists the ids of a slot in stored order. at() throws for a slot without a list, which fails
    // the test instead of creating an empty entry as operator[] would.
    auto ids = [](int slot) {
        std::vector<std::string> out;
        for (const auto& w : GameDataManager::WeaponDicBySlot.at(slot)) out.push_back(w->ID);
        return out;
    };
    // Ascending UnlockLevel: B at 3, D at 7, A at 10.
    EXPECT_EQ(ids(0), (std::vector<std::string>{"B", "D", "A"}));
    EXPECT_EQ(ids(2), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(GameDataManager::WeaponDicBySlot.count(1), 0u);  // "C" has no slot
    // The slot lists share the one record of the table.
    EXPECT_EQ(GameDataManager::WeaponDicBySlot.at(2)[0].get(), GameDataManager::WeaponInfos.at("B").get());

    // The weapons must already be loaded, because the reload maximum combines a level's Reload
    // with its weapon's ReloadDuration. The maxima come from different weapons: Ammo 30 from A's
    // second level, Attack 90 from B's only one.
    GameDataLoader::LoadWeaponLvUp(
        R"({"A":[{"Reload":1,"Ammo":10,"Attack":20},{"Reload":2,"Ammo":30,"Attack":50}],
                                       "B":[{"Reload":0.5,"Ammo":4,"Attack":90}]})");
    EXPECT_EQ(GameDataManager::WeaponMaxAmmo, 30);
    EXPECT_DOUBLE_EQ(GameDataManager::WeaponMaxAttack, 90.0);
    // Reload is a speed that divides ReloadDuration. A gives 2.0 / 1 = 2 and 2.0 / 2 = 1, so B's
    // 3.0 / 0.5 = 6 is the longest time.
    EXPECT_FLOAT_EQ(GameDataManager::WeaponMaxReload, 6.f);  // B: 3.0 s at speed 0.5
}

TEST_F(GameDataLoaderTest, FaultsNameTheFileAndTheRecord) {
    ExpectLoadError([] { GameDataLoader::LoadActors(R"({"201":{"HP":40},)"); },
                    {"Datas/Actors", "malformed"});
    // This text is valid JSON, so the fault appears while converting a record and the message can
    // name its key and field.
    ExpectLoadError([] { GameDataLoader::LoadActors(R"({"201":{"HP":"x"}})"); },
                    {"Datas/Actors", "\"201\"", "HP"});
    // With "201" known from here on, the layout cases below fail for their own fault and not for
    // an unknown actor.
    GameDataLoader::LoadActors(kTwoActorsJson);
    ExpectLoadError(
        [] {
            // Record numbers start at 0, so the second layout is record 1. The good record before
            // it matters for the last check of this test.
            GameDataLoader::LoadLevels(JoinArray({LayoutJson(2), LayoutJson(9, "999")}));
        },
        {"Datas/Levels", "record 1", "999"});
    // First waves of 5 and 6 fill only libraries 0 and 1. An empty library is refused at load
    // because a later random draw from it would have nothing to pick.
    ExpectLoadError([] { GameDataLoader::LoadLevels(LevelsJson({5, 6})); }, {"Datas/Levels", "library 2"});
    ExpectLoadError(
        [] {
            // Wave 1 sums to 2 - 1 = 1, so a check on the wave's sum would miss the negative
            // entry. Each entry is checked by itself, with wave and entry counted from 0.
            GameDataLoader::LoadLevels(JoinArray({R"({"SpawnInfos":[[)" + SpawnJson("201", 3) + "],[" +
                                                  SpawnJson("201", 2) + "," + SpawnJson("201", -1) + "]]}"}));
        },
        {"Datas/Levels", "record 0", "wave 1", "entry 1", "negative Total -1"});
    ExpectLoadError([] { GameDataLoader::LoadLevels(R"([{"SpawnInfos":[]}])"); },
                    {"Datas/Levels", "no waves"});
    ExpectLoadError([] { GameDataLoader::LoadSceneData(R"({"a":1})"); }, {"Datas/SceneData", "array"});
    // The message names the later of the two equal ids, record 2, not the first holder.
    ExpectLoadError([] { GameDataLoader::LoadWeapons(R"([{"ID":"A"},{"ID":"B"},{"ID":"A"}])"); },
                    {"Datas/Weapons", "record 2", "repeated", "\"A\""});
    ExpectLoadError([] { GameDataLoader::LoadWeapons(R"([{"Name":"nameless"}])"); },
                    {"Datas/Weapons", "missing ID"});
    // Some refused tables above had good records ahead of the fault, so this catches a loader that
    // stores records before the whole table has passed.
    EXPECT_TRUE(GameDataManager::LevelInfos.empty()) << "a failed table must not be half filled";
}

TEST_F(GameDataLoaderTest, LevelListsMustFitTheirWeapon) {
    // Three ReloadAnimationPercent entries accept a level with Ammo 3 and refuse one with Ammo 4,
    // so a change to either table can break the other.
    GameDataLoader::LoadWeapons(R"([{"ID":"S","ReloadDuration":2,"ReloadAnimationPercent":[0,0.3,0.6]}])");
    ExpectLoadError([] { GameDataLoader::LoadWeaponLvUp(R"({"X":[{"Reload":1,"Ammo":1}]})"); },
                    {"Datas/WeaponLvUp", "\"X\"", "not in Datas/Weapons"});
    ExpectLoadError(
        [] { GameDataLoader::LoadWeaponLvUp(R"({"S":[{"Reload":1,"Ammo":3},{"Reload":1,"Ammo":4}]})"); },
        {"Datas/WeaponLvUp", "\"S\", level 1", "ReloadAnimationPercent"});
    // Reload divides ReloadDuration, so 0 would give no finite reload time.
    ExpectLoadError([] { GameDataLoader::LoadWeaponLvUp(R"({"S":[{"Reload":0,"Ammo":3}]})"); },
                    {"\"S\", level 0", "Reload"});
    ExpectLoadError([] { GameDataLoader::LoadWeaponLvUp(R"({"S":[]})"); }, {"\"S\"", "no levels"});
    // After the refused loads a good list must still go in, and a size of 1 shows that none of
    // their levels stayed behind.
    GameDataLoader::LoadWeaponLvUp(R"({"S":[{"Reload":1,"Ammo":3}]})");
    EXPECT_EQ(GameDataManager::WeaponLevelInfos.at("S").size(), 1u);
}

TEST_F(GameDataLoaderTest, BadNumbersAndMissingFilesAreRefusedWithTheirRecord) {
    GameDataLoader::LoadActors(kTwoActorsJson);
    // An open spawn entry that stops where the Total value belongs. Each case appends the number,
    // further keys if it needs them, and the closing brackets.
    const std::string stream = R"({"Place":"201","Actor":"201","Total":)";
    // The load is held as a function so that it runs inside ExpectLoadError, where its exception
    // is caught, and not while the table of cases is built.
    struct Case {
        std::function<void()> load;
        std::vector<std::string> fragments;
    };
    // 99999999999 is above the 32-bit limit of 2147483647 and 8.5 is not whole. Both must be
    // refused while reading, not wrapped or cut down to 8.
    const Case cases[] = {
        {[&] { GameDataLoader::LoadLevels("[{\"SpawnInfos\":[[" + stream + "1000001}]]}]"); },
         {"Datas/Levels", "record 0, wave 0, entry 0", "Total 1000001 is more than 1000"}},
        {[&] { GameDataLoader::LoadLevels("[{\"SpawnInfos\":[[" + stream + "2,\"Interval\":-1}]]}]"); },
         {"Datas/Levels", "entry 0", "negative Interval"}},
        {[&] { GameDataLoader::LoadBoss("[{\"SpawnInfos\":[[" + stream + "99999999999}]]}]"); },
         {"Datas/Boss", "record 0", "99999999999 does not fit"}},
        {[] { GameDataLoader::LoadWeapons(R"([{"ID":"A","ReloadDuration":-2}])"); },
         {"Datas/Weapons", "record 0 (\"A\")", "negative ReloadDuration"}},
        {[] { GameDataLoader::LoadWeapons(R"([{"ID":"A"},{"ID":"B","Coins":-5}])"); },
         {"Datas/Weapons", "record 1 (\"B\")", "negative price"}},
        {[] { GameDataLoader::LoadWeapons(R"([{"ID":"A","FireCount":-1}])"); }, {"negative FireCount"}},
        {[] { GameDataLoader::LoadWeapons(R"([{"ID":"A","UnlockLevel":8.5}])"); },
         {"record 0", "UnlockLevel", "8.5 does not fit"}},
        // Files named by a record are looked up in the content (the shipped pistol is there).
        {[] {
             // The resource check reads the weapon table, so the load has to come first. Record 0
             // names files that exist, which leaves record 1 as the one to report.
             GameDataLoader::LoadWeapons(
                 R"([{"ID":"1001","PrefabName":"Pistol_P9","CrossHair":"1001"},{"ID":"B","PrefabName":"NoSuchGun"}])");
             GameDataLoader::CheckWeaponResources();
         },
         {"Datas/Weapons", "record 1 (\"B\")", "model Weapons/NoSuchGun.prefab is missing"}},
        {[] {
             // The model is the one that passes in the case above, so the crosshair is the only
             // file left to miss.
             GameDataLoader::LoadWeapons(R"([{"ID":"A","PrefabName":"Pistol_P9","CrossHair":"77"}])");
             GameDataLoader::CheckWeaponResources();
         },
         {"Datas/Weapons", "record 0 (\"A\")", "crosshair UIPrefab/CrossHair/77.prefab is missing"}},
        {[] {
             GameDataLoader::LoadSceneData(
                 R"([{"ScenePrefabPath":"Scenes_01"},{"ScenePrefabPath":"Scenes_99"}])");
             GameDataLoader::CheckSceneResources();
         },
         {"Datas/SceneData", "record 1 (\"Scenes_99\")", "scene Scenes_99.prefab is missing"}},
        {[] {
             // The name gets ".prefab" added like any other scene name, so the path of a table is
             // reported as a missing scene.
             GameDataLoader::LoadSceneData(R"([{"ScenePrefabPath":"../Datas/Levels"}])");
             GameDataLoader::CheckSceneResources();
         },
         {"Datas/SceneData", "record 0", "scene ../Datas/Levels.prefab is missing"}},
    };
    for (const auto& c : cases) ExpectLoadError(c.load, c.fragments);

    // Level lists for an id outside the weapon table are refused for that reason, which would hide
    // the faults wanted below.
    GameDataLoader::LoadWeapons(R"([{"ID":"S","ReloadDuration":2}])");
    ExpectLoadError([] { GameDataLoader::LoadWeaponLvUp(R"({"S":[{"Reload":1,"Ammo":-4}]})"); },
                    {"Datas/WeaponLvUp", "\"S\", level 0", "negative magazine of -4"});
    ExpectLoadError([] { GameDataLoader::LoadWeaponLvUp(R"({"S":[{"Reload":1,"Ammo":3,"Coins":-1}]})"); },
                    {"\"S\", level 0", "negative price"});
}
