// Frames per second of the OpenGL renderer drawing the real battle at 540x960
// offscreen (run with SDL_VIDEODRIVER=offscreen; llvmpipe on machines without a
// GPU): a battle scene with its battle set, 50 of the game's own enemy models
// (every kind in assets/Avatars, animated), the game's effects playing among
// them, and a HUD of panels, icons and text. Counters: draw calls, meshes drawn,
// particles and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameBench.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr int kEnemies = 50;

const char* const kAvatars[] = {"Avatars/Zombie_Walker",   "Avatars/Zombie_Runner",   "Avatars/Zombie_Brute",
                                "Avatars/Zombie_Bloater",  "Avatars/Zombie_Imp",      "Avatars/Zombie_Riot",
                                "Avatars/Zombie_Walker_s", "Avatars/Zombie_Runner_s", "Avatars/Boss_Butcher",
                                "Avatars/Zombie_Riot_s"};
const char* const kEffects[] = {
    "Effects/RawArts/common/effects_Born_Drill", "Effects/RawArts/common/effects_HeadShot_01",
    "Effects/RawArts/common/effects_Born_Transfer", "Effects/RawArts/common/effects_HeadShot_03"};

GameObject* Spawn(const char* path, const Vector3& at, const Quaternion& rot = Quat::identity) {
    auto prefab = Resources::LoadPrefab(path);
    return prefab ? Instantiate(*prefab, at, rot) : nullptr;
}

RectTransform* Widget(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->setAnchoredPosition(position);
    rt->sizeDelta = size;
    return rt;
}

void Label(Transform* parent, const char* name, Vector2 anchor, Vector2 position, const std::string& text,
           int size) {
    auto* t = Widget(parent, name, anchor, position, {210, 45})->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
}

void Panel(Transform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color c) {
    Widget(parent, name, anchor, position, size)->gameObject()->AddComponent<Image>()->color = c;
}

// The battle HUD's pieces: hearts, level and progress, pause, the slot row, fire and reload
// buttons, currency counters, all with their numbers.
void BuildHud() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Transform* c = canvas->transform();
    for (int i = 0; i < 5; ++i)
        Panel(c, "Heart", {0, 1}, {50.f + 45.f * float(i), -50}, {40, 36}, {0.9f, 0.28f, 0.3f, 1});
    Panel(c, "LevelBar", {0.5f, 1}, {0, -50}, {210, 18}, {0.17f, 0.16f, 0.2f, 0.92f});
    Panel(c, "LevelFill", {0.5f, 1}, {-30, -50}, {150, 14}, {0.96f, 0.71f, 0.26f, 1});
    Label(c, "Level", {0.5f, 1}, {0, -85}, "LEVEL <color=#FFC83DFF>12</color>", 28);
    Panel(c, "Pause", {1, 1}, {-50, -50}, {60, 60}, {0.17f, 0.16f, 0.2f, 0.92f});
    Label(c, "Coins", {0, 1}, {130, -110}, "12.5K", 24);
    Label(c, "Diamonds", {1, 1}, {-100, -110}, "340", 24);
    for (int i = 0; i < 3; ++i) {
        Panel(c, "Slot", {0.5f, 0}, {-130.f + 130.f * float(i), 90}, {110, 110}, {0.17f, 0.16f, 0.2f, 0.92f});
        Label(c, "Ammo", {0.5f, 0}, {-130.f + 130.f * float(i), 25}, std::to_string(30 - i * 7) + "/120", 22);
    }
    Panel(c, "Reload", {1, 0}, {-60, 240}, {80, 80}, {0.35f, 0.76f, 0.42f, 1});
    Panel(c, "Auto", {0, 0}, {60, 240}, {80, 80}, {0.96f, 0.71f, 0.26f, 1});
    Label(c, "Enemies", {0.5f, 1}, {0, -120}, "ENEMIES 37 / 50", 20);
}

struct RenderedBattle : GameBench {
    std::vector<ParticleSystem*> effects;

    // A window: offscreen with SDL_VIDEODRIVER=offscreen.
    RenderedBattle() : GameBench(false) {
        for (const char* path : {"Scenes_05", "ScenePrefabs/Infos", "ScenePrefabs/DefenseGate",
                                 "ScenePrefabs/Boundary", "ScenePrefabs/CameraBase"})
            Spawn(path, Vec3::zero);
        for (int i = 0; i < kEnemies; ++i) {
            const Vector3 at{-12.f + 2.6f * float(i % 10), 0, 12.f + 6.f * float(i / 10)};
            GameObject* enemy = Spawn(kAvatars[i % std::size(kAvatars)], at, Quat::Euler(0, 180, 0));
            if (auto* animator = enemy ? enemy->GetComponent<Animator>() : nullptr)
                animator->Play("Zombie_Walk", 0, float(i % 7) / 7.f);
        }
        for (int i = 0; i < 8; ++i) {
            const Vector3 at{-9.f + 6.f * float(i % 4), 0.5f, 14.f + 8.f * float(i / 4)};
            if (GameObject* fx = Spawn(kEffects[i % std::size(kEffects)], at)) {
                std::vector<ParticleSystem*> systems;
                fx->GetComponentsInChildren<ParticleSystem>(systems);
                for (ParticleSystem* p : systems) p->looping = true;
                effects.insert(effects.end(), systems.begin(), systems.end());
            }
        }
        BuildHud();
    }
};

// CPU time of every thread of the process (ours and the software renderer's), in ms.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The benchmark library calls a benchmark several times to settle on its iteration count; the
// battle (window, renderer and all) is built once, as one run of the game builds it, so the peak
// memory is that of one rendered battle.
std::unique_ptr<RenderedBattle> battle;

RenderedBattle& SharedBattle() {
    if (!battle) {
        RenderedBattle::Register();
        battle = std::make_unique<RenderedBattle>();
        battle->engine.RunFrames(30);  // uploads, animation and particles under way
    }
    return *battle;
}

void BM_RenderBattle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RenderedBattle& b = SharedBattle();
    RenderSystem* render = RenderSystem::current();
    if (!render || !render->drawing()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    render->Finish();
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        b.engine.Frame();
        render->Finish();
    }
    // What a frame costs all threads together: the figure a busy machine does not inflate.
    state.counters["allThreadsCpuMs"] =
        (ProcessCpuMs() - cpuBefore) / double(std::max<long>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["meshDraws"] = render->stats().meshDraws;
    state.counters["particles"] = render->stats().particles;
    state.counters["triangles"] = render->stats().triangles;
    state.counters["culled"] = render->stats().meshesCulled;
    state.counters["uiCommands"] = render->stats().uiCommands;
    state.counters["peakMB"] = double(PeakResidentKb()) / 1024.0;
    // To see what was measured: PM_BENCH_SCREENSHOT=frame.png
    if (const char* shot = std::getenv("PM_BENCH_SCREENSHOT")) render->Screenshot(shot);
}
BENCHMARK(BM_RenderBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame loop as the game runs it offscreen, never waiting for the renderer itself (each frame
// waits only for the one before it, so building one overlaps drawing the other): resident memory
// must stay flat however many frames are queued, and the rate is the game's own.
void BM_OffscreenFramesMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RenderedBattle& b = SharedBattle();
    if (!RenderSystem::current() || !RenderSystem::current()->drawing()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const long before = PeakResidentKb();
    for (auto _ : state) b.engine.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peakGrowthMB"] = double(PeakResidentKb() - before) / 1024.0;
    state.counters["peakMB"] = double(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_OffscreenFramesMemory)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    battle.reset();  // while the window and the GL driver are still there
    return 0;
}
