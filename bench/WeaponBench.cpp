// The player's weapons against a field of 60 enemy models: one shot of each kind
// (the casts, pushes and damage messages, or the projectile it creates), and a
// second of held fire with a shotgun through the whole frame. Heap allocations are
// counted per shot; shots that make effects or projectiles create objects, so the
// cast-and-damage path is also measured with the weapon's hit effects left out.
// One-shot sounds are left out of the per-shot figures (see BM_OneShot).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "common/PlayerState.h"
#include "support/BattleStage.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/WeaponInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"

namespace {

using namespace engine;

constexpr int kEnemies = 60;

// Ground, 60 enemy models in rows 10 to 40 m out, the flow in Playing, the battle
// world and the player with `weapon` in hand.
struct Field {
    BattleStage stage{{.navigation = false, .tweens = false}};
    Engine& engine = stage.eng();
    PlayerController* player = nullptr;

    explicit Field(const std::string& weapon) {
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
        PlayerState::Current().SlotWeaponIdDic = {{1, weapon}};
        PlayerState::Current().CurrentSelectedSlotId = 1;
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
    const long before = alloc_count::Now();
    for (auto _ : state) {
        if (GameObject* thrown = arm.FireOnce()) {
            state.PauseTiming();
            Object::DestroyImmediate(thrown);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/shot"] =
        static_cast<double>(alloc_count::Now() - before) / static_cast<double>(state.iterations());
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
