// A running level with the game's own enemy models: 60 living enemies walking to
// the gate on the navmesh (actors, agents, animators, ragdolls, body parts, the
// registry queries), a frame in which 20 of them are knocked into ragdolls, and
// a field of settled corpses; beside the walking frame, the game's physics step
// alone and Bullet alone stepping copies of the same bodies. The whole battle
// frame adds what a player sees in a level: every service of the program, the
// battle set, the gunner holding fire and the HUD, again with Bullet alone beside
// it. Heap allocations (malloc and calloc too) are counted in every timed frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "common/PlayerState.h"
#include "support/BattleStage.h"
#include "support/BulletMirror.h"

#include <string>
#include <vector>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "data/GameDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/WorldFlowBattle.h"

using namespace engine;

namespace {

constexpr int kEnemies = 60;
constexpr int kKnocked = 20;
constexpr float kAimRaise = -3.f;  // degrees of pitch, negative up

// One battle scene with its battle set, a baked navmesh and the enemies spawned at the spawn places.
class Battle {
public:
    explicit Battle(BattleStage::Systems systems = {}, bool place = true) : stage_(systems) {
        Random::InitState(11);
        if (place) Place();
    }
    void Place() { ok_ = stage_.PlaceFirstScene(); }

    bool ok() const { return ok_; }
    Engine& eng() { return stage_.eng(); }
    GameWorld& world() { return stage_.world(); }

    // The spawner's way of making an enemy: model, type, level-grown health, registry.
    void SpawnEnemies(int count) {
        std::vector<const std::pair<const std::string, ActorInfo>*> kinds;
        for (const auto& entry : GameDataManager::ActorInfos)
            if (!entry.second.IsBoss) kinds.push_back(&entry);
        for (int i = 0; i < count; ++i) {
            const auto& [id, info] = *kinds[static_cast<size_t>(i) % kinds.size()];
            Transform* anchor =
                world().GetAnchorById(spawnPlaces_[static_cast<size_t>(i) % spawnPlaces_.size()]);
            const Vector3 at =
                anchor->position() + Vector3(Random::Range(-2.f, 2.f), 0, Random::Range(-2.f, 2.f));
            auto prefab = Resources::LoadPrefab("Avatars/" + info.Prefab);
            Actor* actor = Instantiate(*prefab, at, anchor->rotation())->GetComponent<Actor>();
            actor->Info = &info;
            actor->Init();
            if (sturdy_) actor->health = actor->headHealth = 1e12;  // hit all the time, never killed
            world().currentEnemies[actor->UniqueId] = actor;
            actors_.push_back(actor);
        }
    }
    std::vector<Actor*>& actors() { return actors_; }

    // 60 enemies spawned, risen from the ground and walking; false (the benchmark skipped) without a navmesh.
    bool StartWalking(benchmark::State& state, int count = kEnemies) {
        if (!ok_) {
            state.SkipWithError("navmesh bake failed");
            return false;
        }
        SpawnEnemies(count);
        eng().RunSeconds(4);
        return true;
    }
    bool Start(benchmark::State& state) { return StartWalking(state); }

protected:
    bool sturdy_ = false;
    std::vector<std::string> spawnPlaces_ = {"201", "202", "203", "204", "205", "206", "207",
                                             "208", "209", "210", "211", "212", "213", "214"};

private:
    BattleStage stage_;
    std::vector<Actor*> actors_;
    bool ok_ = false;
};

// The real battle world, except that the enemies are the benchmark's, not a level's.
class BenchEnemiesBattle final : public WorldFlowBattle {
public:
    void Play(int /*level*/) override {}
};

// A level as the player meets it: the program's services, the battle set with its
// gate, camera rig and spawn anchors, the real flow controller with the HUD shown,
// and the gunner holding fire with a submachine gun under infinite ammunition (a
// power-up, so its HUD timer runs too). The enemies take every hit and never die,
// so the frame stays one of 60 living enemies.
class FullBattle : public Battle {
public:
    FullBattle() : Battle({.services = true, .battleSet = true}, false) {
        sturdy_ = true;
        // The far rows only: from the near ones the quickest reach the gate (and go) while it is measured.
        spawnPlaces_ = {"201", "202", "203", "204", "205", "206", "207", "214"};
        Object::DestroyImmediate(GameObject::Find("GameMenu"));  // the real flow takes the stand-in's place
        FlowPorts::InstallDefaults();
        FlowPorts::Get().Install(std::make_unique<BenchEnemiesBattle>());
        auto hud = Resources::LoadPrefab("UIPrefab/MainUI");
        if (hud) Instantiate(*hud, nullptr)->setName("GameMenu");
        eng().RunFrames(2);  // the saved game is read
        PlayerState::Current().SlotWeaponIdDic = {{1, "1004"}};
        PlayerState::Current().CurrentSelectedSlotId = 1;
        PlayerState::Current().IsAUTOFire = true;  // held fire shoots whether or not the aim is on an enemy
        Place();
        menu_ = GameMenu::Live();
        if (!menu_) return;
        menu_->Play();
        menu_->state = GameState::Playing;
        world().EnterInfinityAmmo(1e6f);
        menu_->OnFireTouchDown();
        // The aim raised 3 degrees onto the far rows: the battle camera's long lens (since 9777eea) looks
        // below them, and the held fire would strike no enemy at all.
        if (PlayerController* gunner = Gunner()) gunner->FireAngles.x = kAimRaise;
    }
    ~FullBattle() { FlowPorts::InstallDefaults(); }

    bool Start(benchmark::State& state) {
        if (!menu_) {
            state.SkipWithError("no main interface");
            return false;
        }
        if (!StartWalking(state)) return false;
        // Firing began while they rose: its hit effects come back for reuse after their first life.
        eng().RunSeconds(3);
        return true;
    }
    static PlayerController* Gunner() {
        GameObject* player = GameObject::FindWithTag("Player");
        return player ? player->GetComponent<PlayerController>() : nullptr;
    }
    int shots() const {
        PlayerController* gunner = Gunner();
        return gunner && gunner->armScript ? gunner->armScript->shotsFired() : 0;
    }

private:
    GameMenu* menu_ = nullptr;
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The timed loop: one frame of the battle an iteration, its heap allocations counted.
void TimeFrames(benchmark::State& state, Battle& battle) {
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        battle.eng().RunFrames(1);
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
}

// 60 enemies walking: the steady frame of a running level; 120 and 240 show how the cost grows.
void WalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state, static_cast<int>(state.range(0)))) return;  // risen, walking
    TimeFrames(state, battle);
    int walking = 0;
    for (Actor* a : battle.actors()) walking += a->IsWalking();
    state.counters["walking"] = walking;
}
BENCHMARK(WalkingFrame)->Arg(kEnemies)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(300);

// The whole battle frame: 60 walking enemies, the gunner firing into them, the HUD.
void WholeBattleFrame(benchmark::State& state) {
    FullBattle battle;
    if (!battle.Start(state)) return;
    const int shotsBefore = battle.shots();
    TimeFrames(state, battle);
    state.counters["shots/s"] =
        60.0 * (battle.shots() - shotsBefore) / static_cast<double>(state.iterations());
    int living = 0, struck = 0;
    for (Actor* a : battle.actors()) {
        living += a->IsAliving();
        struck += a->Health() < 1e12 || a->HeadHealth() < 1e12;
    }
    state.counters["living"] = living;
    state.counters["struck"] = struck;
}
BENCHMARK(WholeBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The game's physics step alone with the same bodies in the same modes, moving as they walk: the
// kinematic bodies are handed the poses recorded after each of the game's steps (forth and back),
// as the ragdolls' following hands them their animated poses, and the step syncs and refits them.
void PhysicsStepOfTheWalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    std::vector<Rigidbody*> bodies;
    for (Actor* a : battle.actors()) a->gameObject()->GetComponentsInChildren<Rigidbody>(bodies);
    std::vector<std::vector<std::pair<Vector3, Quaternion>>> steps;
    for (int i = 0; i < 240; ++i) {
        const double stepped = Time::fixedTime();
        battle.eng().RunFrames(1);
        if (Time::fixedTime() == stepped) continue;
        auto& poses = steps.emplace_back();
        for (Rigidbody* rb : bodies) poses.emplace_back(rb->position(), rb->rotation());
    }
    const size_t period = steps.size() > 1 ? 2 * steps.size() - 2 : 1;
    size_t next = 0;
    // A 1/60 s frame runs 5/6 of a 0.02 s step on average: compare the frame with 0.83 of this.
    for (auto _ : state) {
        size_t k = next++ % period;
        if (k >= steps.size()) k = period - k;
        for (size_t b = 0; b < bodies.size(); ++b)
            if (bodies[b]->isKinematic()) bodies[b]->MovePose(steps[k][b].first, steps[k][b].second);
        PhysicsWorld::Current()->OnFixedStep(Time::fixedDeltaTime());
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(PhysicsStepOfTheWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// Bullet alone stepping the bodies of the battle `B` (its enemies walking) in the poses its frames gave them.
template <class B>
void BulletAlone(benchmark::State& state) {
    B battle;
    if (!battle.Start(state)) return;
    BulletMirror mirror(PhysicsWorld::Current()->impl());
    // The poses after each of the game's fixed steps (a frame runs none or one).
    for (int i = 0; i < 240; ++i) {
        const double stepped = Time::fixedTime();
        battle.eng().RunFrames(1);
        if (Time::fixedTime() != stepped) mirror.Record();
    }
    for (size_t i = 0; i < mirror.recorded(); ++i) mirror.Step(i, Time::fixedDeltaTime());  // pairs found
    size_t next = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        mirror.Step(next++, Time::fixedDeltaTime());
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
    state.counters["bodies"] = mirror.bodies();
    state.counters["joints"] = mirror.joints();
}
void BulletAloneOfTheWalkingFrame(benchmark::State& state) {
    BulletAlone<Battle>(state);
}
void BulletAloneOfTheWholeBattleFrame(benchmark::State& state) {
    BulletAlone<FullBattle>(state);
}
BENCHMARK(BulletAloneOfTheWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BulletAloneOfTheWholeBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The frame in which 20 walking enemies are knocked into ragdoll faints.
void KnockTwentyFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKnocked; ++i)
            battle.actors()[static_cast<size_t>((next + i) % kEnemies)]->ToFaint();
        battle.eng().RunFrames(1);
        state.PauseTiming();
        next = (next + kKnocked) % kEnemies;
        battle.eng().RunSeconds(8);  // they lie, get up and walk again
        state.ResumeTiming();
    }
}
BENCHMARK(KnockTwentyFrame)->Unit(benchmark::kMillisecond)->Iterations(12);

// 40 walking enemies among 20 settled corpses (limp and asleep), against the same 40 alone.
void FrameWithCorpses(benchmark::State& state) {
    const bool corpses = state.range(0) != 0;
    Battle battle;
    if (!battle.ok()) return state.SkipWithError("navmesh bake failed");
    battle.SpawnEnemies(kEnemies - kKnocked);
    if (corpses) {
        // Corpses that stay: limp ragdolls that are never removed.
        auto prefab = Resources::LoadPrefab("Avatars/Zombie_Walker");
        for (int i = 0; i < kKnocked; ++i) {
            GameObject* body = Instantiate(
                *prefab, {static_cast<float>(i % 10) * 1.5f - 7, 0, 20.f + static_cast<float>(i / 10) * 2},
                Quat::identity);
            Object::DestroyImmediate(body->GetComponent<Actor>());
            body->GetComponent<ActiveRagdoll>()->Disconnect();
        }
    }
    battle.eng().RunSeconds(8);
    TimeFrames(state, battle);
}
BENCHMARK(FrameWithCorpses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

// The registry queries over 60 enemies.
void RegistryQueries(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    Actor& self = *battle.actors().front();
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        benchmark::DoNotOptimize(battle.world().FindDistanceClosestEnemy(self));
        benchmark::DoNotOptimize(battle.world().FindAimClosestEnemy(self, 10));
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
}
BENCHMARK(RegistryQueries);

}  // namespace

BENCHMARK_MAIN();
