// Frames per second of the OpenGL renderer drawing a battle-sized scene at
// 540x960 offscreen: 50 humanoids of primitive parts on a fogged ground, a
// light, a looping particle effect and a HUD of a few UI quads. Run with
// SDL_VIDEODRIVER=offscreen on machines without a display (llvmpipe).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/gfx/UiDrawList.h"

using namespace engine;

namespace {

void AddHumanoid(Vector3 at, Color skin) {
    auto* go = GameObject::Create("Zombie");
    go->transform()->SetPositionAndRotation(at, Quat::Euler(0, 180, 0));  // walking towards the gate
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshKind::None;
    r->material().color = skin;
    const Color shirt{0.3f, 0.35f, 0.5f, 1.f}, trousers{0.25f, 0.2f, 0.15f, 1.f};
    r->parts = {
        {MeshKind::Box, {0, 1.25f, 0}, {0, 0, 0}, {0.5f, 0.6f, 0.3f}, shirt},              // torso
        {MeshKind::Box, {0, 0.9f, 0}, {0, 0, 0}, {0.45f, 0.2f, 0.28f}, trousers},          // hips
        {MeshKind::Sphere, {0, 1.8f, 0}, {0, 0, 0}, {0.35f, 0.38f, 0.35f}, std::nullopt},  // head
        {MeshKind::Capsule, {-0.35f, 1.25f, 0.15f}, {-70, 0, 0}, {0.14f, 0.3f, 0.14f}, std::nullopt},
        {MeshKind::Capsule, {0.35f, 1.25f, 0.15f}, {-75, 0, 0}, {0.14f, 0.3f, 0.14f}, std::nullopt},
        {MeshKind::Capsule, {-0.13f, 0.45f, 0}, {0, 0, 0}, {0.17f, 0.23f, 0.17f}, trousers},
        {MeshKind::Capsule, {0.13f, 0.45f, 0}, {0, 0, 0}, {0.17f, 0.23f, 0.17f}, trousers},
        {MeshKind::Box, {-0.13f, 0.05f, 0.05f}, {0, 0, 0}, {0.16f, 0.1f, 0.28f}, trousers},
        {MeshKind::Box, {0.13f, 0.05f, 0.05f}, {0, 0, 0}, {0.16f, 0.1f, 0.28f}, trousers},
    };
}

void BuildScene() {
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 4, -6});
    cam->transform()->LookAt({0, 0, 15});
    cam->AddComponent<Camera>()->backgroundColor = {0.55f, 0.6f, 0.7f, 1.f};
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.55f, 0.6f, 0.7f, 1.f};
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 60;
    auto* ground = GameObject::Create("Ground");
    ground->transform()->setLocalScale({8, 1, 8});
    auto* g = ground->AddComponent<MeshRenderer>();
    g->mesh = MeshKind::Plane;
    g->material().color = {0.45f, 0.4f, 0.3f, 1.f};
    for (int i = 0; i < 50; ++i)
        AddHumanoid({static_cast<float>(i % 10) * 1.6f - 7.2f, 0, 6.f + static_cast<float>(i / 10) * 4.f},
                    {0.45f + 0.01f * static_cast<float>(i % 7), 0.6f, 0.4f, 1.f});
    auto* fx = GameObject::Create("Smoke");
    fx->transform()->setPosition({0, 0.5f, 8});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = 2.f;
    ps->startSpeed = 1.5f;
    ps->startSize = 0.6f;
    ps->startColor = {0.8f, 0.8f, 0.8f, 0.5f};
}

void BM_RenderBattleScene(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    RenderSystem render(engine, RenderOptions{false, 540, 960, "bench"});
    if (!render.drawing()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BuildScene();
    Texture2D panel(8, 8, {0.1f, 0.1f, 0.15f, 0.8f});
    UiDrawList::SetBuilder([&panel](UiDrawList& list) {
        UiDrawState s;
        s.texture = &panel;
        list.AddQuad(s, {0, 880, 540, 80}, Color::White());  // top bar
        for (int i = 0; i < 5; ++i)
            list.AddQuad(s, {20.f + 104.f * static_cast<float>(i), 20, 90, 90}, Color::White());
        UiDrawState grey = s;
        grey.effect = UiEffect::Grayscale;
        list.AddQuad(grey, {440, 140, 80, 80}, {1, 0.5f, 0.2f, 1});
        list.AddQuad({}, {265, 475, 10, 10}, {1, 0, 0, 1});  // crosshair
    });
    engine.RunFrames(10);  // uploads and particle warm-up
    render.Finish();
    for (auto _ : state) {
        engine.Frame();
        render.Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshDraws"] = render.stats().meshDraws;
    // To see what was measured: PM_BENCH_SCREENSHOT=frame.png
    if (const char* shot = std::getenv("PM_BENCH_SCREENSHOT")) render.Screenshot(shot);
    UiDrawList::SetBuilder(nullptr);
}
BENCHMARK(BM_RenderBattleScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
