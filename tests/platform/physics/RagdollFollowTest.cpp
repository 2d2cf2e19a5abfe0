// The active ragdoll's following mode: kinematic on the animation while steady, dynamic the
// moment anything pushes it, asleep and then frozen when it lies limp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "RagdollRig.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace engine;

namespace {

class RagdollFollowTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        actor_ = ragdoll_rig::MakeActor("Zombie", {0, 0, 0});
        ragdoll_ = actor_->GetComponent<ActiveRagdoll>();
        balancer_ = actor_->GetComponent<Balancer>();
        hips_ = actor_->transform()->Find("Model/Hips");
    }

    // Gives null for a name that no bone has. Callers use the result unchecked, so the name must
    // be one from the rig.
    Rigidbody* Body(std::string_view name) const {
        for (int i = 0; i < ragdoll_->boneCount(); ++i)
            if (ragdoll_->GetBody(i)->gameObject()->name() == name) return ragdoll_->GetBody(i);
        return nullptr;
    }
    int KinematicBodies() const {
        int n = 0;
        for (int i = 0; i < ragdoll_->boneCount(); ++i) n += ragdoll_->GetBody(i)->isKinematic();
        return n;
    }
    // Read from Bullet's world itself, so it counts the joints being simulated, not those the
    // ragdoll owns.
    int JointsInWorld() { return world_->impl().world().getNumConstraints(); }
    // Objects of the kind that take part in the simulation (an empty merged object is left out of it).
    int ObjectsInPlay(NativeKind kind) {
        // The second user index of each Bullet object carries its NativeKind.
        const btCollisionObjectArray& objects = world_->impl().world().getCollisionObjectArray();
        int n = 0;
        for (int i = 0; i < objects.size(); ++i)
            n += objects[i]->getUserIndex2() == int(kind) &&
                 objects[i]->getActivationState() != DISABLE_SIMULATION;
        return n;
    }
    void WalkFrames(int frames) {
        for (int f = 0; f < frames; ++f) {
            // One unit a second at 60 frames a second, moved before the frame so that the frame
            // already sees the new place.
            actor_->transform()->Translate({0, 0, 1.f / 60}, true);
            eng().Frame();
        }
    }
    // Limp on the ground, left alone until it is frozen.
    void LieDownUntilFrozen() {
        balancer_->isStanding = false;
        ragdoll_->Disconnect();
        // At 50 steps a second this allows 12 s to come to rest. A failed assertion below leaves
        // only this helper, not the test that called it.
        for (int i = 0; i < 600 && !ragdoll_->isFrozen(); ++i) Steps(1);
        ASSERT_TRUE(ragdoll_->isFrozen());
    }

    GameObject* actor_ = nullptr;
    ActiveRagdoll* ragdoll_ = nullptr;
    Balancer* balancer_ = nullptr;
    Transform* hips_ = nullptr;
};

TEST_F(RagdollFollowTest, SteadyConnectedBodyFollowsItsAnimationKinematically) {
    Steps(30);
    ASSERT_TRUE(ragdoll_->valid());
    EXPECT_TRUE(ragdoll_->isFollowing());
    // Following is all or nothing: each bone's body is kinematic, or none is.
    EXPECT_EQ(KinematicBodies(), ragdoll_->boneCount());
    EXPECT_EQ(JointsInWorld(), 0) << "joints between two kinematic bodies leave the simulation";
    // The public switches read as for any connected body on its animation.
    EXPECT_TRUE(ragdoll_->isConnected());
    // False although the bodies are kinematic: the switch tells of SetKinematic(true), not of
    // following.
    EXPECT_FALSE(ragdoll_->isKinematic());
    EXPECT_FALSE(ragdoll_->isRagdolled());
    EXPECT_TRUE(balancer_->isStanding);

    WalkFrames(60);
    // The bodies sit where the animation was at the last step (frames without a step: two behind).
    EXPECT_LT(Vec3::Distance(ragdoll_->rootBody()->position(), hips_->position()), 2.f / 60 + 1e-3f);
    // Steps (50 a second) see the animation move by one or two frames (60 a second).
    EXPECT_GT(ragdoll_->rootBody()->velocity().z, 0.8f) << "a following body moves with its animation";
    // One frame's move in a 0.02 s step is 0.83 a second, two are 1.67; the bounds lie just
    // outside these.
    EXPECT_LT(ragdoll_->rootBody()->velocity().z, 1.7f);
    EXPECT_TRUE(ragdoll_->isFollowing());
}

// Every way of pushing a body turns the whole ragdoll dynamic before the push lands.
// Following its animation, the body is one object in the world, yet rays meet each bone's own shapes
// just where they meet the bodies unmerged; a push through a hit makes it its bodies again at once.
TEST_F(RagdollFollowTest, FollowingBodyIsOneObjectThatRaysMeetBoneByBone) {
    Steps(30);
    ASSERT_TRUE(ragdoll_->isFollowing());
    EXPECT_EQ(ObjectsInPlay(NativeKind::Merged), 1);
    // A body without a broadphase handle is not in the world by itself; the merged object stands
    // in for it.
    for (int i = 0; i < ragdoll_->boneCount(); ++i)
        EXPECT_EQ(ragdoll_->GetBody(i)->native()->getBroadphaseHandle(), nullptr);
    // Sweeps a grid of rays over the front of the body, in a fixed order, and keeps the collider
    // and distance of each hit. Two sweeps can then be compared as whole lists.
    auto rays = [] {
        std::vector<std::pair<const Collider*, float>> hits;
        for (float y = 0.05f; y < 2.f; y += 0.05f)
            for (float x = -0.6f; x <= 0.6f; x += 0.04f) {
                RaycastHit hit;
                if (!Physics::Raycast({x, y, -2}, {0, 0, 1}, hit, 4)) continue;
                // Even through the merged object, a hit has to name the bone's own body and
                // transform, or a push through it would reach the wrong one.
                EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
                EXPECT_EQ(hit.transform, hit.rigidbody->transform());
                hits.emplace_back(hit.collider, hit.distance);
            }
        return hits;
    };
    const auto merged = rays();
    EXPECT_GT(merged.size(), 100u);
    // Switched off before SetKinematic, so that the bodies enter the world one by one. No step
    // runs before the second sweep, which keeps the pose the same.
    ragdoll_->mergeKinematic = false;
    ragdoll_->SetKinematic(true);  // the same pose, as its bodies
    EXPECT_NE(ragdoll_->rootBody()->native()->getBroadphaseHandle(), nullptr);
    // Compared exactly, floats included: merging may not shift a hit at all.
    EXPECT_EQ(rays(), merged);
    EXPECT_EQ(ObjectsInPlay(NativeKind::Merged), 0);
    ragdoll_->mergeKinematic = true;
    // Ends the explicit kinematic state; a single step is then enough to follow and merge again.
    ragdoll_->SetKinematic(false);
    Steps(1);
    EXPECT_EQ(ObjectsInPlay(NativeKind::Merged), 1);

    WalkFrames(60);  // the one box goes where the bones go
    // The walk moved the body about one unit, so the ray starts 2 behind where it is now.
    const float z = ragdoll_->rootBody()->position().z;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.35f, z - 2}, {0, 0, 1}, hit, 4));
    ASSERT_NE(ragdoll_->GetAnimatedBone(hit.rigidbody->transform()), nullptr) << "a bone of the walker";
    hit.rigidbody->AddForceAtPosition({0, 0, 60}, hit.point, ForceMode::Impulse);
    // Checked before any step: the push itself has to split the merged object, so that queries
    // later in the same frame meet the real bodies.
    EXPECT_FALSE(ragdoll_->isFollowing());
    EXPECT_NE(hit.rigidbody->native()->getBroadphaseHandle(), nullptr) << "in the world as itself at once";
    RaycastHit again;
    ASSERT_TRUE(Physics::Raycast({0, 1.35f, z - 2}, {0, 0, 1}, again, 4));
    EXPECT_EQ(again.collider, hit.collider);
    // Splitting may not move the pose, so the same ray meets the same collider at the same
    // distance.
    EXPECT_NEAR(again.distance, hit.distance, 1e-5f);
    EXPECT_EQ(ObjectsInPlay(NativeKind::Merged), 0);
    Steps(1);
    EXPECT_GT(hit.rigidbody->velocity().z, 0.5f);
}

TEST_F(RagdollFollowTest, AnyPushTurnsItDynamicAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> push;
        // Whether the push should end following; false only for the explosion that does not reach.
        bool wakes;
    };
    const Case cases[] = {
        {"force",
         [](Rigidbody& rb) {
             rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
         },
         true},
        {"force at a point",
         [](Rigidbody& rb) {
             rb.AddForceAtPosition({0, 0, 60}, rb.position() + Vector3(0, 0.1f, 0), ForceMode::Impulse);
         },
         true},
        {"torque",
         [](Rigidbody& rb) {
             rb.AddTorque({0, 8, 0}, ForceMode::VelocityChange);
         },
         true},
        {"explosion in range",
         [](Rigidbody& rb) {
             rb.AddExplosionForce(400, rb.position() - Vector3(0, 0, 1), 5, 0, ForceMode::Impulse);
         },
         true},
        {"explosion out of range",
         [](Rigidbody& rb) {
             // The centre is 6 from the chest with a radius of 5. A blast that changes nothing
             // must not cost the ragdoll its cheap state.
             rb.AddExplosionForce(400, rb.position() - Vector3(0, 0, 6), 5, 0, ForceMode::Impulse);
         },
         false},
        {"velocity",
         [](Rigidbody& rb) {
             rb.setVelocity({0, 0, 3});
         },
         true},
        {"angular velocity",
         [](Rigidbody& rb) {
             rb.setAngularVelocity({0, 5, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going kinematic and back resets the ragdoll after the previous case's push, so each case
        // starts from following.
        ragdoll_->SetKinematic(true);
        ragdoll_->SetKinematic(false);
        Steps(3);
        ASSERT_TRUE(ragdoll_->isFollowing());
        Rigidbody* chest = Body("Chest");
        c.push(*chest);
        EXPECT_EQ(ragdoll_->isFollowing(), !c.wakes);
        // One pushed bone frees all of them, as a body left kinematic would pin its neighbours
        // through the joints.
        EXPECT_EQ(KinematicBodies(), c.wakes ? 0 : ragdoll_->boneCount());
        if (!c.wakes) continue;
        // The sum serves linear and angular pushes alike. It is read before any step, so the push
        // must not be lost in the switch to dynamic.
        const float speed = Vec3::Magnitude(chest->velocity()) + Vec3::Magnitude(chest->angularVelocity());
        EXPECT_GT(speed, 1.f) << "the push reached the body";
        Steps(1);
        // The joints are back after one step. The bones form a tree, so there is one joint fewer
        // than bones.
        EXPECT_EQ(JointsInWorld(), ragdoll_->boneCount() - 1);
    }
}

TEST_F(RagdollFollowTest, PushedBodyRecoversAndFollowsAgain) {
    Steps(10);
    // Weak enough to be absorbed while standing: the ragdoll leaves its animation but keeps its
    // balance.
    Body("Chest")->AddForce({0.6f, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(ragdoll_->isFollowing());
    Steps(5);
    EXPECT_FALSE(ragdoll_->isFollowing()) << "not before it has been steady for followDelay";
    // Shows that the body really left the animation, so that the return checked below means
    // something.
    EXPECT_GT(Vec3::Distance(ragdoll_->rootBody()->position(), hips_->position()), 1e-4f);
    eng().RunSeconds(2);
    EXPECT_TRUE(ragdoll_->isFollowing());
    EXPECT_TRUE(balancer_->isStanding);
    EXPECT_FALSE(ragdoll_->isRagdolled());
    EXPECT_LT(Vec3::Distance(ragdoll_->rootBody()->position(), hips_->position()), 1e-3f);
}

TEST_F(RagdollFollowTest, StrongPushStillKnocksItOffBalance) {
    Steps(10);
    Body("Chest")->AddForce({8000, 0, 0});
    bool knocked = false;
    // Polled after each of up to 15 steps (0.3 s), since the knock may be brief. The ragdolled
    // state and a balance speed above the threshold must be seen in the same step.
    for (int i = 0; i < 15 && !knocked; ++i) {
        Steps(1);
        knocked = ragdoll_->isRagdolled() && balancer_->balanceSpeed() > balancer_->threshold;
    }
    EXPECT_TRUE(knocked);
    EXPECT_FALSE(ragdoll_->isFollowing());
}

TEST_F(RagdollFollowTest, LimpBodyFallsAsleepThenFreezesAndWakesWhenPushed) {
    Steps(10);
    balancer_->isStanding = false;
    ragdoll_->Disconnect();
    // Disconnecting ends following at once; without dynamic bodies it could not fall.
    EXPECT_FALSE(ragdoll_->isFollowing());
    EXPECT_EQ(KinematicBodies(), 0);
    bool sleptBeforeFrozen = false;
    for (int i = 0; i < 600 && !ragdoll_->isFrozen(); ++i) {
        Steps(1);
        // Remembered over the whole loop, because sleep is a stage on the way and need not be
        // readable once the body is frozen.
        sleptBeforeFrozen = sleptBeforeFrozen || ragdoll_->isAsleep();
    }
    ASSERT_TRUE(ragdoll_->isFrozen());
    EXPECT_TRUE(sleptBeforeFrozen);
    EXPECT_TRUE(ragdoll_->isRagdolled());
    EXPECT_FALSE(ragdoll_->isConnected());
    // Frozen looks like following from inside, with kinematic bodies and no joints, but it is limp
    // and disconnected.
    EXPECT_EQ(KinematicBodies(), ragdoll_->boneCount());
    EXPECT_EQ(JointsInWorld(), 0);
    const Vector3 lying = ragdoll_->rootBody()->position();
    // The hips stand at a height of about 1, so below 0.4 the body has really fallen.
    EXPECT_LT(lying.y, 0.4f);
    EXPECT_LT(Vec3::Distance(hips_->position(), lying), 0.01f) << "the skeleton shows the corpse";

    // The object it hangs from moving does not drag a frozen corpse along.
    actor_->transform()->Translate({0, 0, 2}, true);
    Steps(5);
    EXPECT_LT(Vec3::Distance(ragdoll_->rootBody()->position(), lying), 1e-4f);

    // A push wakes a frozen body just as it wakes a following one, again before any step.
    ragdoll_->rootBody()->AddForce({0, 4, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(ragdoll_->isFrozen());
    EXPECT_EQ(KinematicBodies(), 0);
    Steps(5);
    // Over 0.1 s a free body at speed 4 would rise about 0.35. The bound is far lower because only
    // the root was pushed and it has to lift the bones joined to it.
    EXPECT_GT(ragdoll_->rootBody()->position().y, lying.y + 0.05f) << "the push threw it up";
}

TEST_F(RagdollFollowTest, ReconnectedFrozenBodyStandsUpDynamicallyThenFollows) {
    Steps(10);
    LieDownUntilFrozen();
    ragdoll_->Connect();
    EXPECT_FALSE(ragdoll_->isFrozen());
    // Following at once would snap the body from the ground to the standing pose.
    EXPECT_FALSE(ragdoll_->isFollowing()) << "it gets up under its muscles";
    EXPECT_EQ(KinematicBodies(), 0);
    bool followed = false;
    for (int f = 0; f < 240 && !followed; ++f) {
        // The skeleton was left in the lying pose, so the standing pose is written before each
        // frame, in place of a playing animation. It gives the muscles a target to rise to.
        hips_->setLocalPosition({0, 1, 0});
        hips_->setLocalRotation(Quat::identity);
        eng().Frame();
        followed = ragdoll_->isFollowing();
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(balancer_->isStanding);
}

TEST_F(RagdollFollowTest, ExplicitlyKinematicBodyIgnoresPushes) {
    ragdoll_->SetKinematic(true);
    Steps(3);
    // Reports that nothing was woken: a kinematic state that was asked for outranks a push, unlike
    // the one that following sets by itself.
    EXPECT_FALSE(ragdoll_->WakeForPush());
    Body("Chest")->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_EQ(KinematicBodies(), ragdoll_->boneCount());
    EXPECT_TRUE(ragdoll_->isKinematic());
}

TEST_F(RagdollFollowTest, WithoutFollowingTheConnectedBodyStaysDynamic) {
    ragdoll_->kinematicFollow = false;
    // Three seconds is longer than the two in which a pushed body returns to following, so the
    // switch is what keeps it dynamic.
    eng().RunSeconds(3);
    EXPECT_FALSE(ragdoll_->isFollowing());
    EXPECT_EQ(KinematicBodies(), 0);
    // All joints stay in the simulation, as the body is held up by physics throughout.
    EXPECT_EQ(JointsInWorld(), ragdoll_->boneCount() - 1);
    EXPECT_FALSE(ragdoll_->isRagdolled());
}

}  // namespace
