// Time to read and check the six shipped data tables, as the battle world does
// once per process (target: under 20 ms).
#include <benchmark/benchmark.h>

#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"

static void BM_LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        GameDataManager::ClearLoadedTables();
        GameDataLoader::LoadAll();
        benchmark::DoNotOptimize(GameDataManager::LevelInfos.data());
    }
    state.counters["layouts"] =
        static_cast<double>(GameDataManager::LevelInfos.size() + GameDataManager::BossInfos.size());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
