// The saved game: one whole save point (every key in one durable transaction) and loading
// the saved game at start-up, on a store holding a well-played game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "common/PlayerState.h"
#include "data/GameDataManager.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/PlayerDataStore.h"
#include "progress/UserData.h"
#include "ui/flow/GameMenu.h"

namespace {

// Times writing and reading back a full player save against a database file in a temp folder named
// after the process id. Both benchmarks load into a menu, fill it and the global player state
// through PlayedGame, and save through PlayerDataStore. The save benchmark keeps one store open
// for all its passes, while the load benchmark writes the file once and reopens it each pass. Both
// use the same path, so each deletes the folder when done.
std::string StoreFile() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pellmark-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "prefs.db").string();
}

// Thirty levels in: every list and map holds what such a game would.
void PlayedGame(GameMenu& menu) {
    menu.player.currentLevel = 30;
    menu.player.Coin = 98765;
    menu.player.Diamond = 1234;
    menu.player.UnlockedSceneIds = {"Scenes_01", "Scenes_02", "Scenes_03", "Scenes_05", "Scenes_08"};
    menu.player.UnlockedSuperFireIds = {"SF_01", "SF_02", "SF_03"};
    for (int level = 0; level < 30; ++level)
        menu.player.PrefabBreakTimesDic[std::to_string(level)] = level % 4 + 1;
    for (int boss = 0; boss < 6; ++boss) menu.player.PrefabBreakTimesDic["BOSS_" + std::to_string(boss)] = 1;
    menu.player.CollectionRewardedIndexsDic = {{"C_01", {0, 1, 2}}, {"C_02", {0}}, {"C_03", {0, 1}}};
    PlayerState::Current().SlotOwnedList = {1, 0, 2};
    for (int w = 0; w < 12; ++w) {
        const std::string id = std::to_string(1001 + w);
        PlayerState::Current().WeaponOwnedList.push_back(id);
        // Levels run 0 to 6 and wrap: 1007 gets 6, 1008 gets 0 again.
        PlayerState::Current().WeaponLevelDic[id] = w % 7;
    }
    // Changes only guides already in the map; it adds none.
    for (auto& [id, info] : UserData::GuideInfoDic) info.GuideState = GuideState::Finished;
}

void BM_SavePoint(benchmark::State& state) {
    const std::string file = StoreFile();
    engine::KeyValueStore store(file);
    GameMenu menu;
    // Loading comes before PlayedGame, since a later load could replace the values set there.
    PlayerDataStore::Load(menu.player, store);
    PlayedGame(menu);
    for (auto _ : state) {
        // Makes each save differ from the one before.
        ++menu.player.Coin;
        benchmark::DoNotOptimize(PlayerDataStore::Save(menu.player, store));
    }
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedGame(benchmark::State& state) {
    const std::string file = StoreFile();
    {
        // The inner scope closes this store before the timed loop opens its own on the same file.
        engine::KeyValueStore store(file);
        GameMenu menu;
        PlayerDataStore::Load(menu.player, store);
        PlayedGame(menu);
        PlayerDataStore::Save(menu.player, store);
        store.Flush();
    }
    for (auto _ : state) {
        // Start-up opens the store and reads every key.
        engine::KeyValueStore store(file);
        // Being local to the loop body, the menu's construction and destruction are timed too, as
        // is closing the store.
        GameMenu menu;
        PlayerDataStore::Load(menu.player, store);
        benchmark::DoNotOptimize(menu.player.Coin);
    }
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_LoadSavedGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
