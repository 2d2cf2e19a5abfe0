// The interface's share of a battle frame: the whole main interface (HUD with
// hearts, level numbers, enemies-remaining bar, power-up timers, the slot row,
// currency counters and the hidden panels) running in play with the fire area
// held, against the same engine frame without it. Headless: layout, the HUD's
// per-frame updates and the draw list, not the GPU. Counter: heap allocations
// per frame at steady state.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameBench.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/WorldFlowBattle.h"

using namespace engine;

namespace {

// A level in play: the bar moves every second and a power-up runs.
class RunningLevel final : public WorldFlowBattle {
public:
    explicit RunningLevel(const int& remaining) : remaining_(remaining) {}
    std::optional<int> RemainEnemies() const override {
        return remaining_ - static_cast<int>(Time::time()) % 50;
    }
    std::optional<int> TotalEnemies() const override { return 50; }
    bool PowerUpTimer(int kind, float& start, float& duration) const override {
        start = 0.f;
        duration = 1000.f;
        return kind == 0;
    }

private:
    const int& remaining_;
};

struct Battle : GameBench {
    int remaining = 50;

    explicit Battle(bool withInterface) {
        if (!withInterface) return;
        auto prefab = Resources::LoadPrefab("UIPrefab/MainUI");
        if (prefab) Instantiate(*prefab, nullptr)->setName("GameMenu");
        engine.RunFrames(2);
        // A level in play, the finger holding the fire area.
        FlowPorts::Get().Install(std::make_unique<RunningLevel>(remaining));
        if (GameMenu* m = GameMenu::Live()) {
            m->Play();
            m->OnFireTouchDown();
        }
        engine.RunFrames(120);
    }
};

void RunFrames(benchmark::State& state, bool withInterface) {
    Battle::Register();
    Battle b(withInterface);
    const long before = alloc_count::Now();
    long frames = 0;
    for (auto _ : state) {
        b.engine.Frame();
        ++frames;
    }
    state.counters["allocsPerFrame"] = double(alloc_count::Now() - before) / double(frames);
    FlowPorts::InstallDefaults();
}

void BM_BattleFrameWithInterface(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_BattleFrameWithoutInterface(benchmark::State& state) {
    RunFrames(state, false);
}

}  // namespace

BENCHMARK(BM_BattleFrameWithInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithoutInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
