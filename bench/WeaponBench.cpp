// The player's weapons against a field of 60 enemy models: one shot of each kind
// (the casts, pushes and damage messages, or the projectile it creates), and a
// second of held fire with a shotgun through the whole frame. Heap allocations are
// counted per shot; shots that make effects or projectiles create objects, so the
// cast-and-damage path is also measured with the weapon's hit effects left out.
// One-shot sounds are left out of the per-shot figures (see BM_OneShot).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/WeaponInfo.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"
#include "progress/UserData.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

class BenchFlow : public GameFlow {
    PM_COMPONENT(BenchFlow)
public:
    void ToWin() override {}
    void ToLost() override {}
    void AddLevelCacheCoin(int, bool) override {}
    void AddLevelCacheDiamond(int) override {}
};

constexpr int kEnemies = 60;

// Ground, 60 enemy models in rows 10 to 40 m out, the flow in Playing, the battle
// world and the player with `weapon` in hand.
struct Field {
    Engine engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AnimationSystem> animation;
    PlayerController* player = nullptr;

    explicit Field(const std::string& weapon) {
        static bool registered = false;
        if (!registered) {
            EngineServices::RegisterComponents();
            RegisterGameComponents();
            GameDataLoader::LoadAll();
            registered = true;
        }
        Layers::Reset();
        GameHelper::SetupLayers();
        physics = PhysicsWorld::Install(engine);
        animation = AnimationSystem::Install(engine);
        GameObject::Create("GameMenu")->AddComponent<BenchFlow>()->state = GameState::Playing;
        GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        auto* ground = GameObject::Create("Ground");
        ground->setLayer(GameHelper::GroundLayer);
        ground->transform()->setPosition({0, -0.5f, 25});
        ground->AddComponent<BoxCollider>()->setSize({80, 1, 80});
        auto model = Resources::LoadPrefab("Avatars/Zombie_Walker");
        for (int i = 0; i < kEnemies; ++i) {
            const float x = static_cast<float>(i % 10 - 5) * 1.6f;  // a column straight ahead
            const float z = 10.f + static_cast<float>(i / 10) * 6.f;
            // On the fire layer from the start, as a living enemy's body is.
            GameHelper::SetLayer(Instantiate(*model, {x, 0, z}, Quat::Euler(0, 180, 0)),
                                 GameHelper::ActorLayer, true);
        }
        auto* cam = GameObject::Create("MainCamera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 1.6f, 0});  // the aim line crosses the chests ahead
        cam->AddComponent<Camera>();
        UserData::SlotWeaponIdDic = {{1, weapon}};
        UserData::CurrentSelectedSlotId = 1;
        auto* go = GameObject::Create("Player");
        go->setTag("Player");
        player = go->AddComponent<PlayerController>();
        engine.RunFrames(240);  // enemies risen from the ground, the weapon drawn and settled
    }
    ArmControllerScript& arm() const { return *player->armScript; }
};

// One shot of the weapon's kind; with argument 1 the hit effects are left out.
void BM_OneShot(benchmark::State& state, const char* weapon) {
    Field f(weapon);
    ArmControllerScript& arm = f.arm();
    WeaponInfo bare = *f.player->weaponInfo;
    if (state.range(0) == 1) {
        bare.HitActorName.clear();
        bare.HitSceneName.clear();
        arm.weaponInfo = &bare;
    }
    arm.ammo = 1 << 30;
    arm.currentAmmo = arm.ammo;
    // Thousands of shots in no game time would pile up overlapping one-shot sounds
    // that never end; the sound is the audio layer's cost, not the shot's.
    arm.mainAudioSource = nullptr;
    for (int i = 0; i < 8; ++i)
        if (GameObject* thrown = arm.FireOnce()) Object::DestroyImmediate(thrown);  // warm the scratch space
    const long long before = g_allocations.load();
    for (auto _ : state) {
        if (GameObject* thrown = arm.FireOnce()) {
            state.PauseTiming();
            Object::DestroyImmediate(thrown);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/shot"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_OneShot, pistol, "1001")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, sniper, "1024")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, shotgun, "1012")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, minigun, "1026")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, flamethrower, "1052")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, melee, "1006")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, launcher, "1027")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, crossbow, "1007")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneShot, grenade, "1053")->Arg(0)->Unit(benchmark::kMicrosecond);

// A second (60 frames) of the whole game loop with the shotgun held on the field,
// against the same second with the fire control let go.
void BM_ShotgunHeldSecond(benchmark::State& state) {
    Field f("1012");
    ArmControllerScript& arm = f.arm();
    const bool firing = state.range(0) == 1;
    if (firing) EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    int shots = 0;
    for (auto _ : state) {
        arm.ammo = arm.currentAmmo = 1 << 20;
        const int before = arm.shotsFired();
        f.engine.RunFrames(60);
        shots += arm.shotsFired() - before;
    }
    state.counters["shots/s"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShotgunHeldSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
