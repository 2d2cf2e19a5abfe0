// Cost of one fixed physics step with 60 connected active ragdolls (12 bodies and
// 11 joints each) through the engine layer, against Bullet alone stepping the same
// bodies, shapes and joints; and the cost of a whole frame of those 60 walking.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../tests/platform/physics/RagdollRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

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

engine::Vector3 Spot(int i) {
    return {float(i % 10) * 2.f, 0.f, float(i / 10) * 2.f};
}

// ---- the engine layer -------------------------------------------------------------

struct EngineScene {
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> world;
    std::vector<engine::GameObject*> actors;

    EngineScene() {
        world = engine::PhysicsWorld::Install(engine);
        auto* ground = engine::GameObject::Create("Ground");
        ground->setLayer(8);
        ground->transform()->setPosition({9, -0.5f, 5});
        ground->AddComponent<engine::BoxCollider>()->setSize({60, 1, 60});
        for (int i = 0; i < kActors; ++i) actors.push_back(ragdoll_rig::MakeActor("Zombie", Spot(i)));
        engine.RunSeconds(1);  // built, connected and settled on their animation
    }
    void Walk(float dt) {
        for (engine::GameObject* a : actors) a->transform()->Translate({0, 0, dt}, true);
    }
};

// Argument: the solver's passes per step (20 is the engine's default).
void BM_EngineFixedStep(benchmark::State& state) {
    EngineScene s;
    s.world->setSolverIterations(int(state.range(0)));
    for (auto _ : state) {
        s.Walk(kStep);
        s.engine.scene().RunLateUpdate();   // the ragdolls read the moved (animated) pose
        s.engine.scene().RunFixedUpdate();  // the ragdolls' drives
        s.world->OnFixedStep(kStep);        // sync, Bullet step, write-back, callbacks
    }
    state.counters["bodies"] = kActors * 12;
    state.counters["rows"] = Rows(s.world->impl().world());
}
BENCHMARK(BM_EngineFixedStep)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_EngineFrameWalking(benchmark::State& state) {
    EngineScene s;
    const double t0 = engine::Time::fixedTime();
    for (auto _ : state) {
        s.Walk(1.f / 60);
        s.engine.Frame();  // 60 frames per second: a fixed step in five frames of six
    }
    state.counters["stepsPerFrame"] = (engine::Time::fixedTime() - t0) / kStep / double(state.iterations());
}
BENCHMARK(BM_EngineFrameWalking)->Unit(benchmark::kMillisecond);

void BM_EngineFrameStanding(benchmark::State& state) {
    EngineScene s;
    for (auto _ : state) s.engine.Frame();
    state.counters["rows"] = Rows(s.world->impl().world());
}
BENCHMARK(BM_EngineFrameStanding)->Unit(benchmark::kMillisecond);

// ---- Bullet alone ----------------------------------------------------------------

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }

    RawScene() {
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

    void AddHumanoid(const engine::Vector3& at) {
        const auto& skeleton = ragdoll_rig::Skeleton();
        std::vector<btRigidBody*> made;
        std::vector<btVector3> worldPos;
        for (const engine::RagdollBoneDesc& s : ragdoll_rig::Descs()) {
            btVector3 pos(at.x, at.y, at.z);
            for (size_t b = 0; b < skeleton.size();
                 ++b) {  // world position: the sum of the locals up the chain
                if (s.bone != skeleton[b].name) continue;
                for (const char* n = skeleton[b].name; *n;) {
                    const ragdoll_rig::Bone* bone = nullptr;
                    for (const auto& c : skeleton)
                        if (std::string_view(c.name) == n) bone = &c;
                    pos += btVector3(bone->local.x, bone->local.y, bone->local.z);
                    n = bone->parent;
                }
            }
            btCollisionShape* child = nullptr;
            if (s.shape == "box")
                child = new btBoxShape(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
            else if (s.direction == 0)
                child = new btCapsuleShapeX(s.radius, s.height - 2 * s.radius);
            else
                child = new btCapsuleShape(s.radius, s.height - 2 * s.radius);
            Keep(child);
            auto* compound = static_cast<btCompoundShape*>(Keep(new btCompoundShape()));
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), btVector3(s.center.x, s.center.y, s.center.z)),
                child);
            btVector3 inertia;
            compound->calculateLocalInertia(s.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, compound, inertia);
            info.m_startWorldTransform.setOrigin(pos);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* body = bodies.back().get();
            body->setActivationState(DISABLE_DEACTIVATION);  // driven bodies never sleep
            world.addRigidBody(body);
            if (!s.parent.empty()) {
                btRigidBody* parent = nullptr;
                btVector3 parentPos(0, 0, 0);
                const auto specs = ragdoll_rig::Descs();
                for (size_t k = 0; k < made.size(); ++k)
                    if (specs[k].bone == s.parent) parent = made[k], parentPos = worldPos[k];
                const btTransform frameB(btQuaternion::getIdentity(), btVector3(0, 0, 0));
                const btTransform frameA(btQuaternion::getIdentity(), pos - parentPos);
                auto* j = new btGeneric6DofSpring2Constraint(*parent, *body, frameA, frameB, RO_XYZ);
                j->setLinearLowerLimit(btVector3(0, 0, 0));
                j->setLinearUpperLimit(btVector3(0, 0, 0));
                const float d = SIMD_RADS_PER_DEG;
                j->setAngularLowerLimit(btVector3(s.twistLow * d, -s.swing * d, -s.swing * d));
                j->setAngularUpperLimit(btVector3(s.twistHigh * d, s.swing * d, s.swing * d));
                for (int axis = 0; axis < 6; ++axis) j->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
                joints.emplace_back(j);
                world.addConstraint(j, true);
            }
            for (btRigidBody* other : made)
                body->setIgnoreCollisionCheck(other, true);  // as the ragdoll does
            made.push_back(body);
            worldPos.push_back(pos);
        }
    }

    ~RawScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_BulletAloneStep(benchmark::State& state) {
    RawScene s;
    s.world.getSolverInfo().m_numIterations = int(state.range(0));
    // The bodies are stirred each step as the ragdolls' drives stir theirs: bodies at rest
    // (or all moving alike) let Bullet's solver stop after one iteration, which is not what
    // a walking crowd costs.
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (size_t i = 0; i < s.bodies.size(); ++i) {
            btRigidBody* b = s.bodies[i].get();
            if (b->getInvMass() == 0) continue;
            const float phase = float(i) * 0.7f + float(step) * 0.3f;
            b->setLinearVelocity(btVector3(0.2f * std::sin(phase), 0.1f * std::cos(phase), 1));
            b->setAngularVelocity(btVector3(0.5f * std::cos(phase), 0, 0.5f * std::sin(phase)));
        }
        s.world.stepSimulation(kStep, 0, kStep);
    }
    state.counters["rows"] = Rows(s.world);
    state.counters["bodies"] = kActors * 12;
}
BENCHMARK(BM_BulletAloneStep)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
