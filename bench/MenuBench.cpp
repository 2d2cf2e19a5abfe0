// The weapon shop's frame: the main interface with the weapon list of slot 1 open
// (nine weapons in the scrolling row). Headless: layout, the per-frame updates and the
// draw list, not the GPU. Counter: heap allocations per frame at steady state.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameBench.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/GroupWeaponList.h"

using namespace engine;

namespace {

struct Shop : GameBench {
    Shop() {
        if (GameDataManager::WeaponInfos.empty()) GameDataLoader::LoadAll();
        auto prefab = Resources::LoadPrefab("UIPrefab/MainUI");
        if (prefab) Instantiate(*prefab, nullptr)->setName("GameMenu");
        engine.RunFrames(2);
        GameMenu* menu = GameMenu::Live();
        GameObject* panel = menu != nullptr ? menu->GroupWeaponList.get() : nullptr;
        GroupWeaponList* list = panel != nullptr ? panel->GetComponent<GroupWeaponList>() : nullptr;
        if (list == nullptr) return;
        panel->SetActive(true);
        list->Init(1);
        engine.RunFrames(60);
        rowItems = list->WeaponContent ? list->WeaponContent->childCount() : 0;
    }
    int rowItems = 0;
};

void BM_WeaponShopFrame(benchmark::State& state) {
    Shop::Register();
    Shop shop;
    const long before = alloc_count::Now();
    long frames = 0;
    for (auto _ : state) {
        shop.engine.Frame();
        ++frames;
    }
    state.counters["allocsPerFrame"] = double(alloc_count::Now() - before) / double(frames);
    state.counters["rowItems"] = shop.rowItems;
}

}  // namespace

BENCHMARK(BM_WeaponShopFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
