// The ragdoll binding of an enemy: the root's ground height, the feet's IK
// weights, the faint and get-up cycle and the limp death.
#include "battle/ActorFixture.h"
#include "battle/ActorRagdollAndIK.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/Balancer.h"

using namespace engine;

namespace {

// The target is the larger of the lowest contact and the highest contact less the limit of 0.4. In
// the last case 0.9 - 0.4 = 0.5 wins over the lowest contact at -0.2, and the middle height plays
// no part.
TEST(ActorRagdollAndIKRules, RootTargetIsTheLowestContactRaisedToTheHigherFootLimit) {
    struct Case {
        std::vector<float> heights;
        float target;
    };
    const Case cases[] = {
        {{0.f, 0.6f}, 0.2f},  // the higher foot 0.6 up lifts the root to 0.6 - 0.4
        {{0.f, 0.3f}, 0.f},   // within the limit: the lowest contact
        {{0.5f}, 0.5f},       // one contact
        {{-0.2f, 0.9f, 0.1f}, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            ActorRagdollAndIK::RootTargetHeight(c.heights.data(), static_cast<int>(c.heights.size()), 0.4f),
            c.target);
}

// At 4 m/s a step of 0.02 s covers 0.08. From 0 and from 1 the whole step is taken, while 0.18 and
// 0.25 lie nearer to 0.2 than one step and land on it exactly, so the root does not swing about
// its target.
TEST(ActorRagdollAndIKRules, RootMovesTowardsItsTargetAtTheUpDownSpeed) {
    const float step = 4.f * 0.02f;
    EXPECT_FLOAT_EQ(ActorRagdollAndIK::StepTowards(0.f, 0.2f, step), 0.08f);
    EXPECT_FLOAT_EQ(ActorRagdollAndIK::StepTowards(0.18f, 0.2f, step), 0.2f);
    EXPECT_FLOAT_EQ(ActorRagdollAndIK::StepTowards(1.f, 0.2f, step), 0.92f);
    EXPECT_FLOAT_EQ(ActorRagdollAndIK::StepTowards(0.25f, 0.2f, step), 0.2f);  // never below the target
}

TEST(ActorRagdollAndIKRules, FootWeightFadesOverTheBandAboveTheGround) {
    struct Case {
        float d, weight;
    };
    // d: how far the ground contact is above the sole (negative: the foot is up in the air).
    const Case cases[] = {{0.1f, 1.f}, {0.f, 1.f}, {-0.025f, 0.5f}, {-0.05f, 0.f}, {-0.3f, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ActorRagdollAndIK::FootWeight(c.d, 0.05f), c.weight, 1e-5f) << c.d;
}

class ActorRagdollAndIKTest : public ActorFixture {
protected:
    // Four seconds cover the spawn animation. A failed spawn returns null, so callers assert on
    // the result before using it.
    Actor* Walking() {
        Actor* actor = Spawn(ActorId(false));
        if (!actor) return nullptr;
        Seconds(4);
        EXPECT_EQ(actor->state, ActorState::Walk);
        return actor;
    }
};

TEST_F(ActorRagdollAndIKTest, TheModelCarriesTheBindingWithAllItsParts) {
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    auto* binding = actor->GetComponent<ActorRagdollAndIK>();
    ASSERT_NE(binding, nullptr);
    Frames(2);
    EXPECT_EQ(binding->actor.get(), actor);
    EXPECT_TRUE(binding->animator && binding->ragdoll && binding->balancer);
    EXPECT_EQ(actor->RagdollAndIK.get(), binding);
}

TEST_F(ActorRagdollAndIKTest, AFaintedEnemyGetsUpAfterFourSecondsOnTheGroundThenWalks) {
    Actor* actor = Walking();
    ASSERT_NE(actor, nullptr);
    auto* binding = actor->GetComponent<ActorRagdollAndIK>();
    actor->ToFaint();
    EXPECT_FALSE(binding->balancer->isStanding);
    EXPECT_FALSE(binding->ragdoll->isConnected());
    // The counter is read just short of the four-second limit, then 0.2 s more carries the total
    // to 4.1 s and past it.
    Seconds(3.9f);
    EXPECT_EQ(actor->state, ActorState::Faint);
    EXPECT_GT(binding->_groundTime, 3.8f);
    Seconds(0.2f);
    EXPECT_EQ(actor->state, ActorState::GetUp);
    EXPECT_TRUE(binding->ragdoll->isConnected());
    Seconds(8);
    EXPECT_EQ(actor->state, ActorState::Walk);
    EXPECT_TRUE(binding->balancer->isStanding);
}

TEST_F(ActorRagdollAndIKTest, LiftedOffTheGroundTheCountStartsAgain) {
    Actor* actor = Walking();
    ASSERT_NE(actor, nullptr);
    auto* binding = actor->GetComponent<ActorRagdollAndIK>();
    actor->ToFaint();
    Seconds(1.5f);
    const float before = binding->_groundTime;
    EXPECT_GT(before, 1.4f);
    actor->transform()->setPosition(actor->transform()->position() + Vector3(0, 5, 0));
    Frames(2);  // the feet lose the ground in the frame's IK pass, the root in the next step
    EXPECT_FLOAT_EQ(binding->_groundTime, 0.f);
    // Two spells of 1.5 s stay below the four seconds either way, so the counter is what shows the
    // restart: it would stand near 3 s if the lift had not cleared it.
    Seconds(1.5f);
    EXPECT_EQ(actor->state, ActorState::Faint);
    EXPECT_LT(binding->_groundTime, 1.5f);
}

TEST_F(ActorRagdollAndIKTest, AHeadShotCorpseStaysUpAMomentOthersGoLimpAtOnce) {
    struct Case {
        bool head;
        float connectedFor;
    };
    for (const Case c : {Case{true, 0.6f}, Case{false, 0.f}}) {
        SCOPED_TRACE(c.head ? "head shot" : "body shot");
        Actor* actor = Walking();
        ASSERT_NE(actor, nullptr);
        auto* ragdoll = actor->GetComponent<ActiveRagdoll>();
        BodyPart* part = Part(*actor, c.head ? "Head_jnt" : "Chest_jnt");
        ASSERT_NE(part, nullptr);
        // Body and head health together make the hit deadly on either part.
        Hit(part->gameObject(), Weapon(actor->health + actor->headHealth));
        ASSERT_FALSE(actor->IsAliving());
        EXPECT_EQ(actor->DeadByHead, c.head);
        Frames(1);
        if (c.head) {
            // The head-shot body is still connected about 0.5 s after the hit and no longer at
            // about 0.7 s.
            Seconds(0.5f);
            EXPECT_TRUE(ragdoll->isConnected());
            Seconds(0.2f);
        }
        EXPECT_FALSE(ragdoll->isConnected());
        // The body is given time to be removed before the next pass spawns another enemy at the
        // same place.
        Seconds(3);
    }
}

TEST_F(ActorRagdollAndIKTest, TheRootFollowsTheGroundAndFallsWithoutIt) {
    Actor* actor = Walking();
    ASSERT_NE(actor, nullptr);
    actor->agent->setEnabled(false);
    // Raised 0.5 above the floor: it sinks back at most 4 m/s.
    const Vector3 p = actor->transform()->position();
    actor->transform()->setPosition(p + Vector3(0, 0.5f, 0));
    Frames(3);
    const float y = actor->transform()->position().y;
    EXPECT_LT(y, p.y + 0.5f);
    // Three frames at 60 a second last 0.05 s, which holds at most three steps of 0.02 s; the
    // bound allows four, 4 × 0.08 = 0.32 m of sinking.
    EXPECT_GT(y, p.y + 0.5f - 4.f * 0.02f * 4);
    Seconds(1);
    EXPECT_NEAR(actor->transform()->position().y, p.y, 0.05f);
    // Far above anything: it falls.
    actor->transform()->setPosition(p + Vector3(0, 20, 0));
    Seconds(0.5f);
    EXPECT_LT(actor->transform()->position().y, p.y + 20 - 0.5f);
}

}  // namespace
