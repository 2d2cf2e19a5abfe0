// A running level with the game's own enemy models: 60 living enemies walking to
// the gate on the navmesh (actors, agents, animators, ragdolls, body parts, the
// registry queries), a frame in which 20 of them are knocked into ragdolls, and
// a field of settled corpses; beside the walking frame, the game's physics step
// alone and Bullet alone stepping copies of the same bodies. Heap allocations
// (malloc and calloc too) are counted in every timed frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "support/BattleStage.h"

#include <vector>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "data/GameDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr int kEnemies = 60;
constexpr int kKnocked = 20;

// One battle scene with its battle set, a baked navmesh and the enemies spawned at the spawn places.
class Battle {
public:
    Battle() {
        Random::InitState(11);
        ok_ = stage_.PlaceFirstScene();
    }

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
            Transform* anchor = world().GetAnchorById(std::to_string(201 + i % 14));
            const Vector3 at =
                anchor->position() + Vector3(Random::Range(-2.f, 2.f), 0, Random::Range(-2.f, 2.f));
            auto prefab = Resources::LoadPrefab("Avatars/" + info.Prefab);
            Actor* actor = Instantiate(*prefab, at, anchor->rotation())->GetComponent<Actor>();
            actor->Info = &info;
            actor->Init();
            world().currentEnemies[actor->UniqueId] = actor;
            actors_.push_back(actor);
        }
    }
    std::vector<Actor*>& actors() { return actors_; }

    // 60 enemies spawned, risen from the ground and walking; false (the benchmark skipped) without a navmesh.
    bool StartWalking(benchmark::State& state) {
        if (!ok_) {
            state.SkipWithError("navmesh bake failed");
            return false;
        }
        SpawnEnemies(kEnemies);
        eng().RunSeconds(4);
        return true;
    }

private:
    BattleStage stage_;
    std::vector<Actor*> actors_;
    bool ok_ = false;
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// 60 enemies walking: the steady frame of a running level.
void WalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;  // risen from the ground, walking
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        battle.eng().RunFrames(1);
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
    int walking = 0;
    for (Actor* a : battle.actors()) walking += a->IsWalking();
    state.counters["walking"] = walking;
}
BENCHMARK(WalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The physics step alone with the same bodies in the same modes: the yardstick of the walking frame.
void PhysicsStepOfTheWalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    // A 1/60 s frame runs 5/6 of a 0.02 s step on average: compare the frame with 0.83 of this.
    for (auto _ : state) PhysicsWorld::Current()->OnFixedStep(Time::fixedDeltaTime());
}
BENCHMARK(PhysicsStepOfTheWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// Bullet alone with the same bodies in the same modes, side by side with the walking frame: every
// collision object of the game's world copied into a plain Bullet world (the same shapes, poses,
// collision flags and masses), each step moving them where a frame of the game put them. Bullet's
// own pair filtering stands in for the game's layers; like the engine, it refits only the boxes of
// what moves.
class BulletMirror {
public:
    explicit BulletMirror(btDiscreteDynamicsWorld& game)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), game_(game) {
        world_.setGravity(game.getGravity());
        world_.getSolverInfo().m_numIterations = game.getSolverInfo().m_numIterations;
        world_.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = game.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Copy(objects[i]);
        for (int i = 0; i < game.getNumConstraints(); ++i) ++constraints_;
    }
    ~BulletMirror() {
        for (auto& o : copies_) world_.removeCollisionObject(o.get());
    }
    // The poses the game's world holds now, as one step to replay.
    void Record() {
        const btCollisionObjectArray& objects = game_.getCollisionObjectArray();
        std::vector<btTransform>& step = steps_.emplace_back();
        step.reserve(static_cast<size_t>(objects.size()));
        for (int i = 0; i < objects.size(); ++i) step.push_back(objects[i]->getWorldTransform());
    }
    // Steps replay forth and back, so no step jumps from the last poses to the first.
    void Step(size_t index, float dt) {
        const size_t n = steps_.size(), period = n > 1 ? 2 * n - 2 : 1;
        size_t k = index % period;
        if (k >= n) k = period - k;
        const std::vector<btTransform>& poses = steps_[k];
        for (size_t i = 0; i < copies_.size(); ++i)
            if (copies_[i]->isKinematicObject()) copies_[i]->setWorldTransform(poses[i]);
        world_.stepSimulation(dt, 0, dt);
    }
    size_t recorded() const { return steps_.size(); }
    int constraints() const { return constraints_; }

private:
    void Copy(const btCollisionObject* o) {
        std::unique_ptr<btCollisionObject> copy;
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) o->getCollisionShape()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, nullptr, const_cast<btCollisionShape*>(o->getCollisionShape()), inertia);
            info.m_startWorldTransform = o->getWorldTransform();
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(o->getCollisionFlags());
            body->forceActivationState(o->getActivationState());
            world_.addRigidBody(body.get());
            copy = std::move(body);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            copy->forceActivationState(o->getActivationState());
            world_.addCollisionObject(copy.get());
        }
        copies_.push_back(std::move(copy));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btDiscreteDynamicsWorld& game_;
    std::vector<std::unique_ptr<btCollisionObject>> copies_;
    std::vector<std::vector<btTransform>> steps_;
    int constraints_ = 0;
};

void BulletAloneOfTheWalkingFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.StartWalking(state)) return;
    BulletMirror mirror(PhysicsWorld::Current()->impl().world());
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
    // Joints of following bodies are out of both worlds; a joint in the game's would be missing here.
    state.counters["gameConstraints"] = mirror.constraints();
}
BENCHMARK(BulletAloneOfTheWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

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
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Now();
        battle.eng().RunFrames(1);
        allocations += alloc_count::Now() - before;
    }
    Report(state, allocations);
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
