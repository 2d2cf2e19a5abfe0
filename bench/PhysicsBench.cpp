// What the engine's physics costs a battle of 60 ragdoll enemies, on one core.
//
// BM_EngineStep/<mode> against BM_BulletAloneStep/<mode>: one fixed step of 60 test
// humanoids (12 bodies and 11 joints each) through the engine layer, and Bullet alone
// stepping the same bodies in the same mode, side by side:
//   mode 1, following: the walking bodies are kinematic on their animation (the engine's
//           default for an unhurt enemy); Bullet alone moves the same kinematic bodies.
//   mode 0, dynamic: connected muscles hold the bodies on the animation; Bullet alone
//           stirs the same bodies and solves the same constraint rows (both leave the
//           angular limits of a joint off while it is far from them).
// BM_BattleWalkFrame, BM_BattleDeathFrames, BM_BattleCorpsesFrame: whole engine frames
// (animation, navigation agents, physics, the ragdolls) of 60 of the game's own enemy
// models (assets/Avatars/Zombie_Walker) on a battle scene's baked navmesh: walking to the
// gate, the second after all 60 die at once, and lying settled. The game's own enemy
// behaviours are not in them.
// Every benchmark counts heap allocations (malloc, calloc, realloc) per step or frame.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../tests/platform/physics/RagdollRig.h"
#include "AllocationCounter.h"
#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

constexpr int kActors = 60;
constexpr float kStep = 0.02f;

// Constraint rows Bullet solves per step: its cost driver.
int Rows(btDynamicsWorld& world) {
    int rows = 0;
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        btTypedConstraint::btConstraintInfo1 info;
        world.getConstraint(i)->getInfo1(&info);
        rows += info.m_numConstraintRows;
    }
    return rows;
}

int KinematicBodies(btDynamicsWorld& world) {
    int n = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        n += world.getCollisionObjectArray()[i]->isKinematicObject();
    return n;
}

engine::Vector3 Spot(int i) {
    return {float(i % 10) * 2.f, 0.f, float(i / 10) * 2.f};
}

void PerIteration(benchmark::State& state, const char* name, long total) {
    state.counters[name] = double(total) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// ---- the engine layer, test humanoids -----------------------------------------------

struct RigScene {
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> world;
    std::vector<engine::GameObject*> actors;

    explicit RigScene(bool follow) {
        world = engine::PhysicsWorld::Install(engine);
        auto* ground = engine::GameObject::Create("Ground");
        ground->setLayer(8);
        ground->transform()->setPosition({9, -0.5f, 5});
        ground->AddComponent<engine::BoxCollider>()->setSize({60, 1, 60});
        for (int i = 0; i < kActors; ++i) {
            actors.push_back(ragdoll_rig::MakeActor("Zombie", Spot(i)));
            actors.back()->GetComponent<engine::ActiveRagdoll>()->kinematicFollow = follow;
        }
        engine.RunSeconds(1);  // built, connected and settled on their animation
    }
    void Walk(float dt) {
        for (engine::GameObject* a : actors) a->transform()->Translate({0, 0, dt}, true);
    }
};

void BM_EngineStep(benchmark::State& state) {
    RigScene s(state.range(0) == 1);
    const long before = alloc_count::Now();
    for (auto _ : state) {
        s.Walk(kStep);
        s.engine.scene().RunLateUpdate();   // the ragdolls read the moved (animated) pose
        s.engine.scene().RunFixedUpdate();  // the ragdolls' drives or kinematic moves
        s.world->OnFixedStep(kStep);        // sync, Bullet step, write-back, callbacks
    }
    PerIteration(state, "allocs", alloc_count::Now() - before);
    state.counters["rows"] = Rows(s.world->impl().world());
    state.counters["kinematic"] = KinematicBodies(s.world->impl().world());
}
BENCHMARK(BM_EngineStep)->ArgName("following")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// ---- Bullet alone ---------------------------------------------------------------------

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    struct Joint {
        std::unique_ptr<btGeneric6DofSpring2Constraint> c;
        btVector3 low, high;  // angular limits
    };
    std::vector<Joint> joints;
    bool kinematic;

    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }

    explicit RawScene(bool kinematicBodies) : kinematic(kinematicBodies) {
        world.setGravity(btVector3(0, 0, 0));  // connected ragdolls carry themselves
        world.getSolverInfo().m_numIterations = 20;
        auto* groundShape = Keep(new btBoxShape(btVector3(30, 0.5f, 30)));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, groundShape);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(9, -0.5f, 5));
        bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
        world.addRigidBody(bodies.back().get());
        for (int i = 0; i < kActors; ++i) AddHumanoid(Spot(i));
        for (int i = 0; i < 50; ++i) world.stepSimulation(kStep, 0, kStep);
    }

    static btVector3 BonePosition(const std::string& name, const engine::Vector3& at) {
        btVector3 pos(at.x, at.y, at.z);
        const auto& skeleton = ragdoll_rig::Skeleton();
        for (std::string n = name; !n.empty();) {
            const ragdoll_rig::Bone* bone = nullptr;
            for (const auto& c : skeleton)
                if (c.name == n) bone = &c;
            pos += btVector3(bone->local.x, bone->local.y, bone->local.z);
            n = bone->parent;
        }
        return pos;
    }

    static btCollisionShape* ChildShape(const engine::RagdollBoneDesc& s) {
        if (s.shape == "box") return new btBoxShape(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
        if (s.direction == 0) return new btCapsuleShapeX(s.radius, s.height - 2 * s.radius);
        return new btCapsuleShape(s.radius, s.height - 2 * s.radius);
    }

    void AddHumanoid(const engine::Vector3& at) {
        const auto descs = ragdoll_rig::Descs();
        std::vector<btRigidBody*> made;
        for (const engine::RagdollBoneDesc& s : descs) {
            const btVector3 pos = BonePosition(s.bone, at);
            btCollisionShape* child = Keep(ChildShape(s));
            auto* compound = static_cast<btCompoundShape*>(Keep(new btCompoundShape()));
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), btVector3(s.center.x, s.center.y, s.center.z)),
                child);
            btVector3 inertia(0, 0, 0);
            if (!kinematic) compound->calculateLocalInertia(s.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : s.mass, nullptr, compound, inertia);
            info.m_startWorldTransform.setOrigin(pos);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* body = bodies.back().get();
            if (kinematic)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);  // driven bodies never sleep
            world.addRigidBody(body);
            // Joints between kinematic bodies do nothing; the engine takes them out as well.
            if (!s.parent.empty() && !kinematic) {
                btRigidBody* parent = nullptr;
                btVector3 parentPos(0, 0, 0);
                for (size_t k = 0; k < made.size(); ++k)
                    if (descs[k].bone == s.parent)
                        parent = made[k], parentPos = BonePosition(descs[k].bone, at);
                const btTransform frameB(btQuaternion::getIdentity(), btVector3(0, 0, 0));
                const btTransform frameA(btQuaternion::getIdentity(), pos - parentPos);
                auto* j = new btGeneric6DofSpring2Constraint(*parent, *body, frameA, frameB, RO_XYZ);
                j->setLinearLowerLimit(btVector3(0, 0, 0));
                j->setLinearUpperLimit(btVector3(0, 0, 0));
                const float d = SIMD_RADS_PER_DEG;
                Joint joint{std::unique_ptr<btGeneric6DofSpring2Constraint>(j),
                            btVector3(s.twistLow * d, -s.swing * d, -s.swing * d),
                            btVector3(s.twistHigh * d, s.swing * d, s.swing * d)};
                j->setAngularLowerLimit(joint.low);
                j->setAngularUpperLimit(joint.high);
                for (int axis = 0; axis < 6; ++axis) j->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
                world.addConstraint(j, true);
                joints.push_back(std::move(joint));
            }
            for (btRigidBody* other : made)
                body->setIgnoreCollisionCheck(other, true);  // as the ragdoll does
            made.push_back(body);
        }
    }

    // The same rule as the engine: an angular axis is limited only near its limits.
    void ArmLimits() {
        for (Joint& j : joints) {
            btGeneric6DofSpring2Constraint& c = *j.c;
            c.calculateTransforms();
            const btVector3 wRel =
                c.getRigidBodyB().getAngularVelocity() - c.getRigidBodyA().getAngularVelocity();
            const btScalar margin = std::max(btScalar(10 * SIMD_RADS_PER_DEG), wRel.length() * kStep * 2);
            btVector3 lo, hi;
            for (int i = 0; i < 3; ++i) {
                const btScalar angle = c.getAngle(i);
                const bool near = angle < j.low[i] + margin || angle > j.high[i] - margin;
                lo[i] = near ? j.low[i] : 1;
                hi[i] = near ? j.high[i] : -1;
            }
            c.setAngularLowerLimit(lo);
            c.setAngularUpperLimit(hi);
        }
    }

    void Step(int step) {
        if (kinematic) {
            // Walking at 1 m/s: each kinematic body moves on with its animation.
            for (size_t i = 1; i < bodies.size(); ++i) {
                btTransform t = bodies[i]->getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0, 0, kStep));
                bodies[i]->setWorldTransform(t);
            }
        } else {
            // The bodies are stirred as the ragdolls' drives stir theirs: bodies at rest (or all moving
            // alike) let Bullet's solver stop after one iteration, which is not what a walking crowd costs.
            for (size_t i = 1; i < bodies.size(); ++i) {
                const float phase = float(i) * 0.7f + float(step) * 0.3f;
                bodies[i]->setLinearVelocity(btVector3(0.2f * std::sin(phase), 0.1f * std::cos(phase), 1));
                bodies[i]->setAngularVelocity(btVector3(0.5f * std::cos(phase), 0, 0.5f * std::sin(phase)));
            }
            ArmLimits();
        }
        world.stepSimulation(kStep, 0, kStep);
    }

    ~RawScene() {
        for (auto& j : joints) world.removeConstraint(j.c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_BulletAloneStep(benchmark::State& state) {
    RawScene s(state.range(0) == 1);
    int step = 0;
    const long before = alloc_count::Now();
    for (auto _ : state) s.Step(++step);
    PerIteration(state, "allocs", alloc_count::Now() - before);
    state.counters["rows"] = Rows(s.world);
    state.counters["kinematic"] = KinematicBodies(s.world);
}
BENCHMARK(BM_BulletAloneStep)->ArgName("following")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// ---- whole frames of the game's enemy models ------------------------------------------

GameOptions Headless() {
    GameOptions o;
    o.headless = true;
    o.seed = 1;
    return o;
}

struct Battle {
    engine::Engine engine{engine::EngineOptions{.fixedFrameTime = 1.f / 60.f, .seed = 1}};
    EngineServices services{engine, Headless()};
    struct Enemy {
        engine::GameObject* go;
        engine::ActiveRagdoll* ragdoll;
        engine::NavMeshAgent* agent;
        engine::Animator* animator;
        engine::Vector3 from, to;
    };
    std::vector<Enemy> enemies;

    static void Register() {
        static bool done = false;
        if (done) return;
        done = true;
        EngineServices::RegisterComponents();
        RegisterGameComponents();
    }

    Battle() {
        using namespace engine;
        for (const char* path :
             {"Scenes_05", "ScenePrefabs/Infos", "ScenePrefabs/DefenseGate", "ScenePrefabs/Boundary"})
            Instantiate(*Resources::LoadPrefab(path), Vec3::zero, Quat::identity);
        NavMesh::BakeFromScene(Layers::GetMask({"Ground", "Obstacle"}));
        auto walker = Resources::LoadPrefab("Avatars/Zombie_Walker");
        for (int i = 0; i < kActors; ++i) {
            const Vector3 from{-13.5f + 3.f * float(i % 10), 0, 32.f + 3.f * float(i / 10)};
            GameObject* go = Instantiate(*walker, from, Quat::Euler(0, 180, 0));
            Enemy e{go,
                    go->GetComponent<ActiveRagdoll>(),
                    go->GetComponent<NavMeshAgent>(),
                    go->GetComponent<Animator>(),
                    from,
                    {from.x * 0.5f, 0, 8}};
            enemies.push_back(e);
        }
        engine.RunFrames(2);
        for (Enemy& e : enemies) StartWalking(e, e.to);
        engine.RunFrames(120);
    }

    static void StartWalking(Enemy& e, const engine::Vector3& to) {
        if (auto* obstacle = e.go->GetComponent<engine::NavMeshObstacle>()) obstacle->setEnabled(false);
        e.agent->setEnabled(true);
        e.agent->speed = 1.2f;
        e.agent->SetDestination(to);
        e.animator->CrossFade("Zombie_Walk", 0.05f, 0);
    }
    // Walkers that arrive turn round, so a long run keeps walking.
    bool KeepWalking() {
        bool turned = false;
        for (Enemy& e : enemies)
            if (e.agent->isOnNavMesh() && !e.agent->pathPending() && e.agent->remainingDistance() < 1.f) {
                std::swap(e.from, e.to);
                e.agent->SetDestination(e.to);
                turned = true;
            }
        return turned;
    }
    // What the game does to a killed enemy: it stops, goes limp and a blast throws it.
    void KillAll() {
        for (Enemy& e : enemies) {
            e.agent->setEnabled(false);
            e.animator->CrossFade("Zombie_Idle", 0.05f, 0);
            e.ragdoll->Disconnect();
            const engine::Vector3 blast = e.go->transform()->position() + engine::Vector3(0.3f, 0, -1.5f);
            for (int b = 0; b < e.ragdoll->boneCount(); ++b)
                e.ragdoll->GetBody(b)->AddExplosionForce(8, blast, 4, 1, engine::ForceMode::VelocityChange);
        }
    }
    // Back on their feet and walking, as new enemies would be.
    void Revive() {
        for (Enemy& e : enemies) {
            e.ragdoll->Connect();
            e.ragdoll->SetKinematic(true);
            e.ragdoll->SnapToAnimation();
            e.ragdoll->SetKinematic(false);
            StartWalking(e, e.to);
        }
        engine.RunFrames(30);
    }
    int Frozen() const {
        int n = 0;
        for (const Enemy& e : enemies) n += e.ragdoll->isFrozen();
        return n;
    }
};

// The calling thread's CPU time in milliseconds: a frame's cost without the time the machine gave to
// other work (on a loaded machine the wall clock's worst frame is a preemption, not the frame).
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_BattleWalkFrame(benchmark::State& state) {
    Battle::Register();
    Battle b;
    // Allocations of steady frames, apart from those of frames in which walkers set out on a new path.
    long steady = 0, turning = 0;
    for (auto _ : state) {
        const long a0 = alloc_count::Now();
        const bool turned = b.KeepWalking();
        b.engine.Frame();
        (turned ? turning : steady) += alloc_count::Now() - a0;
    }
    PerIteration(state, "allocs", steady);
    state.counters["allocsNewPaths"] = double(turning);
    int following = 0;
    for (const auto& e : b.enemies) following += e.ragdoll->isFollowing();
    state.counters["following"] = following;
    // Frames of 1/60 s simulated per second of one core.
    state.counters["realtime"] =
        benchmark::Counter(double(state.iterations()) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleWalkFrame)->Unit(benchmark::kMillisecond);

// One iteration: the 60 frames (one second) from the frame in which all 60 enemies die.
// Time is the mean frame; worstMs the slowest frame seen, firstMs the frame of the deaths (CPU time
// of the thread).
void BM_BattleDeathFrames(benchmark::State& state) {
    Battle::Register();
    Battle b;
    double worst = 0, first = 0;
    long allocs = 0;
    for (auto _ : state) {
        b.Revive();
        const long a0 = alloc_count::Now();
        double total = 0;
        for (int f = 0; f < 60; ++f) {
            const double t0 = ThreadMs();
            if (f == 0) b.KillAll();
            b.engine.Frame();
            const double ms = ThreadMs() - t0;
            total += ms;
            worst = std::max(worst, ms);
            if (f == 0) first += ms;
        }
        allocs += alloc_count::Now() - a0;
        state.SetIterationTime(total / 60 / 1000);
    }
    state.counters["worstMs"] = worst;
    state.counters["firstMs"] = first / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    PerIteration(state, "allocsPerSecond", allocs);
}
BENCHMARK(BM_BattleDeathFrames)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_BattleCorpsesFrame(benchmark::State& state) {
    Battle::Register();
    Battle b;
    b.KillAll();
    for (int f = 0; f < 60 * 15 && b.Frozen() < kActors; ++f) b.engine.Frame();
    const long before = alloc_count::Now();
    for (auto _ : state) b.engine.Frame();
    PerIteration(state, "allocs", alloc_count::Now() - before);
    state.counters["frozen"] = b.Frozen();
}
BENCHMARK(BM_BattleCorpsesFrame)->Unit(benchmark::kMicrosecond);

// The same corpses without the scene around them: the engine's empty frame of that battle.
void BM_BattleEmptyFrame(benchmark::State& state) {
    Battle::Register();
    Battle b;
    for (auto& e : b.enemies) engine::Object::Destroy(e.go);
    b.enemies.clear();
    b.engine.RunFrames(2);
    for (auto _ : state) b.engine.Frame();
}
BENCHMARK(BM_BattleEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
