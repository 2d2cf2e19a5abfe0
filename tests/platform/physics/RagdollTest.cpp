/*
 * Drives a humanoid through the states of an ActiveRagdoll: following its animation, pushed, limp,
 * reconnected and kinematic. Two skeletons are compared throughout: the animated one, reached
 * through hips_, and the physics bodies, reached through ragdoll_. The bodies appear with the
 * first fixed step, so the tests step the world before they use rootBody() or Body(). Most checks
 * measure the distance between the two hips, or compare the balancer's speed with its threshold.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsFixture.h"
#include "RagdollRig.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"

using namespace engine;

namespace {

class RagdollTest : public PhysicsFixture {
protected:
    // The base fixture comes first, then the ground, then the actor that stands on it. hips_ can
    // be looked up at once because MakeActor creates the animated bones itself; the ragdoll has no
    // bodies yet.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        actor_ = ragdoll_rig::MakeActor("Zombie", {0, 0, 0});
        ragdoll_ = actor_->GetComponent<ActiveRagdoll>();
        balancer_ = actor_->GetComponent<Balancer>();
        hips_ = actor_->transform()->Find("Model/Hips");
    }

    // Takes the fastest body, so one twitching limb is enough to fail a test for rest. Gives 0
    // when there are no bodies.
    float MaxBodySpeed() const {
        float m = 0;
        for (int i = 0; i < ragdoll_->boneCount(); ++i)
            m = std::max(m, Vec3::Magnitude(ragdoll_->GetBody(i)->velocity()));
        return m;
    }

    // Returns null for an unknown name and also before the ragdoll is built, so step first.
    Rigidbody* Body(std::string_view name) const {
        for (int i = 0; i < ragdoll_->boneCount(); ++i)
            if (ragdoll_->GetBody(i)->gameObject()->name() == name) return ragdoll_->GetBody(i);
        return nullptr;
    }

    // What an animation writes each frame: every bone's local pose (here the bind pose).
    void PoseBindPose() {
        // The hips are written too. That matters after a fall, because a limp ragdoll drags the
        // animated hips along with its root body.
        for (const auto& b : ragdoll_rig::Skeleton()) {
            Transform* t = FindIn(hips_, b.name);
            t->setLocalPosition(b.local);
            t->setLocalRotation(Quat::identity);
        }
    }
    // Depth-first, and the root itself counts as a match, which is how "Hips" is found from hips_.
    static Transform* FindIn(Transform* root, std::string_view name) {
        if (root->gameObject()->name() == name) return root;
        for (Transform* c : root->children())
            if (Transform* f = FindIn(c, name)) return f;
        return nullptr;
    }

    GameObject* actor_ = nullptr;
    ActiveRagdoll* ragdoll_ = nullptr;
    Balancer* balancer_ = nullptr;
    Transform* hips_ = nullptr;
};

TEST_F(RagdollTest, CreationWithoutBalancerFails) {
    GameObject* bare = GameObject::Create("Bare");
    auto* r = bare->AddComponent<ActiveRagdoll>();
    try {
        r->Build();
        FAIL() << "Build without a balancer must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No balancer defined on the actor");
    }
    EXPECT_THROW(r->RequireBalancer(), std::runtime_error);
    // Fixed steps would build a ragdoll by themselves; here they must neither throw nor leave a
    // half-built one.
    Steps(2);
    EXPECT_FALSE(r->valid());
    EXPECT_EQ(r->rootBody(), nullptr);
}

TEST_F(RagdollTest, ConnectedRagdollFollowsItsAnimatedSkeleton) {
    Steps(50);
    ASSERT_TRUE(ragdoll_->valid());
    ASSERT_EQ(ragdoll_->boneCount(), 12);
    Rigidbody* root = ragdoll_->rootBody();
    EXPECT_EQ(root->gameObject()->name(), "Hips");
    EXPECT_EQ(ragdoll_->GetAnimatedBone(root->transform()), hips_);
    EXPECT_EQ(ragdoll_->GetRagdollBone(hips_), root->transform());
    EXPECT_TRUE(ragdoll_->isConnected());
    EXPECT_FALSE(ragdoll_->isRagdolled());
    EXPECT_LT(Vec3::Distance(root->position(), hips_->position()), 0.05f);
    EXPECT_TRUE(balancer_->isStanding);

    // Walking the animated character along at 1 m/s: the body keeps up and keeps its balance.
    float worst = 0;
    // 120 frames of 1/60 m move the actor 2 m. The worst balance speed of the whole walk is kept,
    // so a brief stumble in the middle still fails the test.
    for (int f = 0; f < 120; ++f) {
        actor_->transform()->Translate({0, 0, 1.f / 60}, true);
        eng().Frame();
        worst = std::max(worst, balancer_->balanceSpeed());
    }
    EXPECT_LT(worst, balancer_->threshold);
    EXPECT_FALSE(ragdoll_->isRagdolled());
    // Twice the tolerance of the standing check, as the body trails a moving target.
    EXPECT_LT(Vec3::Distance(root->position(), hips_->position()), 0.1f);
}

TEST_F(RagdollTest, StrongPushKnocksItOffBalanceAndAWeakOneDoesNot) {
    Steps(50);
    Rigidbody* root = ragdoll_->rootBody();

    // VelocityChange ignores mass, so the root gains exactly 0.5 m/s whatever it weighs.
    root->AddForce({0.5f, 0, 0}, ForceMode::VelocityChange);
    float weakest = 0;
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        weakest = std::max(weakest, balancer_->balanceSpeed());
        EXPECT_FALSE(ragdoll_->isRagdolled());
    }
    EXPECT_LT(weakest, balancer_->threshold);

    // Lets the weak push fade, so that the knock measured next comes from the chest force alone.
    Steps(25);
    // A heavy shot's push: 8000 N on the chest for one step.
    Body("Chest")->AddForce({8000, 0, 0});
    bool knocked = false;
    // Sampled after each step, since the speed may drop below the threshold again soon after the
    // hit. Both signs must show in the same step.
    for (int i = 0; i < 15 && !knocked; ++i) {
        Steps(1);
        knocked = ragdoll_->isRagdolled() && balancer_->balanceSpeed() > balancer_->threshold;
    }
    EXPECT_TRUE(knocked);
    EXPECT_TRUE(balancer_->isStanding);  // the game decides to faint; the balancer only reports
}

TEST_F(RagdollTest, DisconnectedRagdollFallsLimpAndSettles) {
    Steps(25);
    // Going limp takes two actions: the test clears the standing flag itself, and Disconnect lets
    // go of the animation. The sideways 1.5 m/s then makes the body topple.
    balancer_->isStanding = false;
    ragdoll_->Disconnect();
    ragdoll_->rootBody()->AddForce({1.5f, 0, 0}, ForceMode::VelocityChange);
    eng().RunSeconds(6);
    EXPECT_TRUE(ragdoll_->isRagdolled());
    EXPECT_FALSE(balancer_->isStanding);
    Rigidbody* root = ragdoll_->rootBody();
    EXPECT_LT(root->position().y, 0.4f);  // lying on the ground
    EXPECT_GT(root->position().y, 0.f);   // not through it
    EXPECT_LT(MaxBodySpeed(), 0.05f);
    EXPECT_LT(balancer_->balanceSpeed(), 0.05f);
    // Low speeds could still hide a slow slide, so the root may drift less than 1 cm in another
    // second.
    const Vector3 before = root->position();
    eng().RunSeconds(1);
    EXPECT_LT(Vec3::Distance(before, root->position()), 0.01f);
    // The visible skeleton lies where the ragdoll lies.
    EXPECT_LT(Vec3::Distance(hips_->position(), root->position()), 0.01f);
}

TEST_F(RagdollTest, ReconnectedRagdollStandsUpAgain) {
    Steps(25);
    balancer_->isStanding = false;
    ragdoll_->Disconnect();
    eng().RunSeconds(3);
    // The animation stands the model back up where it was (a get-up clip would).
    ragdoll_->Connect();
    // The pose is written before each frame, giving the body a standing target for 180 frames.
    // Nothing here sets isStanding back to true, so the check below proves that reconnecting
    // restores it.
    for (int f = 0; f < 180; ++f) {
        PoseBindPose();
        eng().Frame();
    }
    EXPECT_FALSE(ragdoll_->isRagdolled());
    EXPECT_TRUE(balancer_->isStanding);
    EXPECT_LT(Vec3::Distance(ragdoll_->rootBody()->position(), hips_->position()), 0.1f);
}

TEST_F(RagdollTest, KinematicRagdollSitsOnTheAnimation) {
    // Called before the first step, so the setting must still hold once the bodies exist.
    ragdoll_->SetKinematic(true);
    Steps(5);
    // Raises the hips by 0.5 m and moves them 0.5 m forward. The 1e-4 tolerance below asks for the
    // exact pose, where a body driven by forces would lag behind.
    hips_->setLocalPosition({0, 1.5f, 0.5f});
    eng().Frame();
    Steps(2);
    EXPECT_TRUE(ragdoll_->rootBody()->isKinematic());
    EXPECT_LT(Vec3::Distance(ragdoll_->rootBody()->position(), hips_->position()), 1e-4f);
    EXPECT_FALSE(ragdoll_->isRagdolled());
}

}  // namespace
