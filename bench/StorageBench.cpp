// The key-value store's costs: a single durable write, a read, and a save point
// of 30 keys in one batch. Runs on the temp folder's file system (set TMPDIR to
// measure another disk).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

class StoreFile {
public:
    StoreFile()
        : dir_(std::filesystem::temp_directory_path() / ("pellmark-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~StoreFile() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    std::string Path() const { return (dir_ / "prefs.db").string(); }

private:
    std::filesystem::path dir_;
};

void SetIntDurable(benchmark::State& state) {
    StoreFile file;
    KeyValueStore store(file.Path());
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("PPKey_CoinCount", ++value));
}
BENCHMARK(SetIntDurable)->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
    StoreFile file;
    KeyValueStore store(file.Path());
    store.SetInt("PPKey_CoinCount", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("PPKey_CoinCount"));
}
BENCHMARK(GetInt)->Unit(benchmark::kMicrosecond);

void GetString(benchmark::State& state) {
    StoreFile file;
    KeyValueStore store(file.Path());
    store.SetString("PPKey_WeaponLevelDic", R"({"1001":3,"1012":1,"1022":0,"1052":2,"1081":4})");
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("PPKey_WeaponLevelDic"));
}
BENCHMARK(GetString)->Unit(benchmark::kMicrosecond);

// About as many keys as the game's full save writes.
void SavePointOf30Keys(benchmark::State& state) {
    StoreFile file;
    KeyValueStore store(file.Path());
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("Key" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        KeyValueStore::Batch batch(store);
        for (const std::string& key : keys) store.SetInt(key, ++value);
        benchmark::DoNotOptimize(batch.Commit());
    }
}
BENCHMARK(SavePointOf30Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
