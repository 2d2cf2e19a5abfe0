/*
 * Drives particle systems frame by frame and checks counts, motion and looks against values worked
 * out by hand. Particles come either from Play, which runs the bursts and the rate, or from Emit,
 * which adds them at once without playing. Frames then advances game time, 30 frames being half a
 * second, and ages and moves what is alive. Each system comes from Make, stopped and empty, so
 * that a test's numbers depend only on what it sets.
 */
#include <gtest/gtest.h>

#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

class ParticleSystemTest : public EngineFixture {
protected:
    // Stops and clears the new system, then sets the rate and speed to zero, so nothing is born or
    // moves until a test asks for it. Tests must set their fields before calling Play or Emit.
    ParticleSystem* Make() {
        auto* p = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        p->Stop(false, true);
        p->rateOverTime = 0;
        p->startLifetime = 1.f;
        p->startSpeed = 0.f;
        return p;
    }
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndRateEmitsOverTime) {
    auto* p = Make();
    p->duration = 1.f;
    p->looping = true;
    // Ten seconds outlasts the whole test, so nothing dies and the count is the total born: 5,
    // then 5 + 3 = 8, then 8 + 5 = 13.
    p->startLifetime = 10.f;
    p->bursts = {{0.f, 5.f}, {0.5f, 3.f}};
    p->Play(false);
    Frames(1);
    EXPECT_EQ(p->particleCount(), 5);
    Frames(30);  // 0.5 s
    EXPECT_EQ(p->particleCount(), 8);
    Frames(30);  // the next cycle fires the first burst again
    EXPECT_EQ(p->particleCount(), 13);

    auto* rate = Make();
    rate->rateOverTime = 30.f;
    rate->startLifetime = 10.f;
    rate->Play(false);
    Frames(60);
    // 30 per second over 60 frames is 30; one either way is allowed for the fraction of a particle
    // left over at the last frame.
    EXPECT_NEAR(rate->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndANonLoopingSystemEnds) {
    auto* p = Make();
    p->looping = false;
    p->duration = 0.25f;
    p->bursts = {{0.f, 4.f}};
    p->startLifetime = 0.5f;
    p->Play(false);
    Frames(1);
    EXPECT_EQ(p->particleCount(), 4);
    EXPECT_TRUE(p->isPlaying());
    // 21 frames are 0.35 s, beyond the 0.25 s duration but short of the 0.5 s lifetime, so the
    // system counts as playing while its particles last.
    Frames(20);  // past the duration: no more emission, the particles still live
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    // 36 frames in all make 0.6 s, so the particles born at the start have died and the system
    // ends by itself.
    Frames(15);  // past the lifetime
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->Play(false);  // a finished system plays again
    Frames(1);
    EXPECT_EQ(p->particleCount(), 4);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessCleared) {
    auto* p = Make();
    p->rateOverTime = 60.f;
    p->Play(false);
    Frames(10);
    const int alive = p->particleCount();
    ASSERT_GT(alive, 5);
    p->Stop(false);
    // The oldest particle is now about 20 frames old, a third of a second, well inside its one
    // second of life.
    Frames(10);
    EXPECT_EQ(p->particleCount(), alive);  // none born, none old enough to die
    EXPECT_TRUE(p->IsAlive());
    p->Stop(false, true);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, SimulationRunsOnGameTimeAndHoldsWhilePaused) {
    auto* p = Make();
    p->startSpeed = 2.f;
    p->shape = ParticleShape::Cone;
    // Without angle or radius the cone shrinks to a single ray from the origin, which makes the
    // distance travelled exactly speed times time.
    p->shapeAngle = 0;
    p->shapeRadius = 0;
    p->startLifetime = 100.f;
    p->Emit(1);
    Frames(30);
    const float z = p->particles()[0].position.z;
    EXPECT_NEAR(z, 1.f, 1e-3f);  // 2 units/s along forward for 0.5 s
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(p->particles()[0].position.z, z);
    // The time scale is static, so it is put back for whatever runs next.
    Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, GravityAndColourAndSizeOverLifetime) {
    auto* p = Make();
    p->gravityModifier = 1.f;
    p->startLifetime = 2.f;
    p->startSize = 2.f;
    p->startColor = {1, 0.5f, 1, 1};
    p->colorOverLifetime = {{1, 1, 1, 1}, {0, 1, 1, 0}};
    p->sizeOverLifetime = {1.f, 0.f};
    p->Emit(1);
    // One second of a two second life puts both curves at 0.5. The start colour multiplies the
    // gradient: red is 1 x 0.5, green 0.5 x 1, alpha 1 x 0.5; the size is 2 x 0.5 = 1.
    Frames(60);  // half the life
    const Particle& q = p->particles()[0];
    EXPECT_LT(q.velocity.y, -9.f);
    const Color c = p->ColorOf(q);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(p->SizeOf(q), 1.f, 0.02f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    auto* p = Make();
    p->maxParticles = 10;
    // A request beyond the cap is cut short rather than refused: 10 of the 50 are born.
    p->Emit(50);
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleSystemTest, RecipeFieldsReadFromJson) {
    auto* p = Make();
    // A range field takes either a pair, as startLifetime does, or a single number, as startSize
    // and the burst count do.
    nlohmann::json j = {{"duration", 0.5},
                        {"looping", false},
                        {"startLifetime", {0.2, 0.4}},
                        {"startSize", 0.3},
                        {"startColor", "#FF8000"},
                        {"bursts", {{{"time", 0}, {"count", 12}}}},
                        {"shape", "Sphere"},
                        {"simulationSpace", "Local"},
                        {"blendMode", "Additive"},
                        {"colorOverLifetime", {"#FFFFFFFF", "#FFFFFF00"}},
                        {"sortingOrder", 3}};
    Reflector r(j, Reflector::Mode::Read);
    p->Reflect(r);
    EXPECT_EQ(r.errors(), 0);
    EXPECT_FALSE(p->looping);
    EXPECT_FLOAT_EQ(p->startLifetime.min, 0.2f);
    EXPECT_FLOAT_EQ(p->startLifetime.max, 0.4f);
    EXPECT_FLOAT_EQ(p->startSize.min, 0.3f);
    EXPECT_EQ(p->shape, ParticleShape::Sphere);
    EXPECT_FALSE(p->worldSpace);
    EXPECT_EQ(p->blendMode, ParticleBlend::Additive);
    ASSERT_EQ(p->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(p->bursts[0].count.max, 12.f);
    EXPECT_EQ(p->colorOverLifetime.size(), 2u);
    EXPECT_EQ(p->sortingOrder, 3);
    p->Play(false);
    Frames(1);
    EXPECT_EQ(p->particleCount(), 12);
    // Each particle has a lifetime of its own, which must lie within the range read above.
    for (const Particle& q : p->particles()) {
        EXPECT_GE(q.lifetime, 0.2f);
        EXPECT_LE(q.lifetime, 0.4f);
    }
}

// An effect on a shrunken enemy, on a boss or on the interface is the same effect at another size:
// sizes, speeds and the fall under gravity all scale with the object, in both simulation spaces.
TEST_F(ParticleSystemTest, ParticlesTakeTheScaleOfTheirObject) {
    // What one run yields: the velocity at birth, the displacement after 30 frames, and the drawn
    // size.
    struct Run {
        Vector3 velocity, travelled;
        float size;
    };
    auto run = [&](float scale, bool worldSpace) {
        auto* p = Make();
        p->transform()->setLocalScale({scale, scale, scale});
        p->worldSpace = worldSpace;
        p->shape = ParticleShape::Cone;
        p->shapeAngle = 0;
        p->shapeRadius = 0;
        p->startSpeed = 2.f;
        p->startSize = 0.5f;
        p->gravityModifier = 1.f;
        p->Emit(1);
        // Position and velocity are copied before the frames run, because the simulation changes
        // the stored particle.
        const Vector3 start = p->particles()[0].position;
        const Vector3 velocity = p->particles()[0].velocity;
        Frames(30);
        const Particle& q = p->particles()[0];
        return Run{velocity, q.position - start, p->SizeOf(q)};
    };
    for (bool worldSpace : {true, false}) {
        const Run unit = run(1, worldSpace);
        for (float scale : {0.25f, 2.f, 50.f}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (worldSpace ? " world" : " local"));
            const Run r = run(scale, worldSpace);
            // SizeOf includes the object's scale in both spaces, so at scale 50 the size is 25
            // either way. The tolerances grow with the scale to keep the relative precision equal.
            EXPECT_NEAR(r.size, 0.5f * scale, 1e-4f * scale);
            // World space stores what it will draw; local space is drawn through the object's matrix.
            const float seen = worldSpace ? scale : 1.f;
            // At scale 2 a world-space particle starts at 4 units per second and a local one at 2,
            // the matrix doubling the latter when it is drawn.
            EXPECT_NEAR(Vec3::Magnitude(r.velocity), 2.f * seen, 1e-3f * seen);
            EXPECT_LT(Vec3::Distance(r.travelled, unit.travelled * seen), 1e-3f * seen);
        }
    }
}
