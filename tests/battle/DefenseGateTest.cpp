// The defence gate: full health, healing up to the maximum, one point per enemy
// that reaches it (once per enemy, whatever touches), the tape clips, the loss,
// and the boss that takes all of it.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Actor.h"
#include "battle/BarricadeDamage.h"
#include "battle/BodyPart.h"
#include "battle/DefenseGate.h"
#include "battle/EnemySpawner.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"

using namespace engine;

// Brings enemies to the gate by hand and checks its health, events, tape clips and barricade.
// SetUp builds the world, listens for health changes, starts level 1 and then stops the spawner.
// Enemy spawns an attacker, and Arrive passes all its body-part colliders to OnEnemyArrived, as if
// it touched the gate many times. The reported list gathers the health values sent out, so tests
// clear it after their preparations.
class DefenseGateTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        world = &MakeWorld();
        // The gate is reachable through DefenseGate::self once MakeWorld has built the battle set,
        // so the world has to come first.
        gate = DefenseGate::self;
        ASSERT_NE(gate, nullptr);
        EventDispatcher::AddEventListener(
            Texts::EventOnHealthChanged,
            EventHandler<int>(this, [this](const int& h) { reported.push_back(h); }));
        world->Play(1);
        world->enemySpawner->ExitBattle();
    }
    void TearDown() override {
        // Two lambdas cannot be compared, so the empty handler stands for the one added in SetUp
        // through its owner and event. Leaving that one registered would let a later event call
        // into a destroyed fixture.
        EventDispatcher::RemoveEventListener(Texts::EventOnHealthChanged,
                                             EventHandler<int>(this, [](const int&) {}));
        BattleFixture::TearDown();
    }

    Actor* Enemy(const char* id) {
        return world->enemySpawner->SpawnActor(id, nullptr, {0, 0, 30}, Quat::identity);
    }

    // The colliders of an enemy's body parts, as the gate's volume would meet them.
    std::vector<Collider*> Parts(Actor& actor) {
        std::vector<BodyPart*> parts;
        actor.gameObject()->GetComponentsInChildren(parts, true);
        std::vector<Collider*> colliders;
        for (BodyPart* p : parts)
            if (auto* c = p->GetComponent<Collider>()) colliders.push_back(c);
        return colliders;
    }

    void Arrive(Actor& actor) {
        Frames(1);  // the actor is on the Actor layer from its first frame
        for (Collider* c : Parts(actor)) gate->OnEnemyArrived(c);
    }

    // A gate without an Animation counts as not playing rather than being dereferenced.
    bool Tape(const char* clip) const { return gate->Animation && gate->Animation->IsPlaying(clip); }

    GameWorld* world = nullptr;
    DefenseGate* gate = nullptr;
    std::vector<int> reported;
};

TEST_F(DefenseGateTest, HealthStartsFullAndHealsUpToTheMaximum) {
    StaticDatas::MaxHealth = 5;
    gate->InitHealth();
    EXPECT_EQ(gate->Health, 5);
    EXPECT_TRUE(Tape("SA_Prop_PoliceTape_04_00"));
    // Writing Health directly sends no event, which is why 3 is absent from the reported values.
    // Healing by 1 gives 4, and healing by 4 more would give 8 but stops at 5.
    gate->Health = 3;
    gate->AddHealth(1);
    gate->AddHealth(4);
    EXPECT_EQ(gate->Health, 5);
    EXPECT_EQ(reported, (std::vector<int>{5, 4, 5}));
}

TEST_F(DefenseGateTest, EachEnemyCostsOnePointOnceAndTheLastPointLosesTheBattle) {
    const std::string lost(Texts::EventOnHPLost);
    EventCounter events({lost});
    gate->InitHealth();
    gate->Health = 2;
    reported.clear();
    Actor* first = Enemy("201");
    // With a single collider the check for one point per enemy would prove nothing.
    ASSERT_GT(Parts(*first).size(), 1u);
    Arrive(*first);
    EXPECT_EQ(gate->Health, 1) << "several body parts, one point";
    EXPECT_FALSE(first->IsAliving()) << "it dies at the gate";
    EXPECT_TRUE(Tape("SA_Prop_PoliceTape_04_02"));
    EXPECT_EQ(reported, (std::vector<int>{1}));
    EXPECT_EQ(flow->losses, 0);
    Arrive(*Enemy("202"));
    EXPECT_EQ(gate->Health, 0);
    EXPECT_EQ(flow->losses, 1);
    EXPECT_EQ(reported, (std::vector<int>{1, 0}));
    EXPECT_EQ(events.counts[lost], 2);
}

TEST_F(DefenseGateTest, EnemiesGoneSinceTheyArrivedAreForgotten) {
    gate->InitHealth();
    // Set far above the maximum so that two arrivals cannot lose the battle; they leave 98.
    gate->Health = 100;
    Actor* first = Enemy("201");
    // The id is kept because the actor no longer exists when the map is searched for it.
    const int firstId = first->UniqueId;
    Arrive(*first);
    ASSERT_TRUE(gate->enemies.contains(firstId));
    Seconds(10);  // dead at the gate, then taken off the field
    // The entry outlives its actor as an empty reference. It is the next arrival that clears it
    // out.
    ASSERT_FALSE(gate->enemies.at(firstId)) << "destroyed by now";
    Actor* second = Enemy("201");
    const int secondId = second->UniqueId;
    Arrive(*second);
    EXPECT_FALSE(gate->enemies.contains(firstId)) << "a long session must not keep every arrival";
    EXPECT_TRUE(gate->enemies.contains(secondId));
    EXPECT_EQ(gate->Health, 98) << "each still cost its point";
}

TEST_F(DefenseGateTest, AHighGateShakesTheTapeAndOnlyPlayingCounts) {
    gate->InitHealth();
    // An arrival outside Playing must not be remembered either: the same enemy arrives again below
    // and has to cost its point then.
    flow->state = GameState::Win;
    Actor* early = Enemy("201");
    Arrive(*early);
    EXPECT_EQ(gate->Health, 5) << "ignored outside Playing";
    EXPECT_TRUE(early->IsAliving());
    flow->state = GameState::Playing;
    Arrive(*early);
    EXPECT_EQ(gate->Health, 4);
    // Clip 01 belongs to a gate with 4 of 5 points left; the gate with one point left in the
    // earlier test plays 02.
    EXPECT_TRUE(Tape("SA_Prop_PoliceTape_04_01"));
}

TEST_F(DefenseGateTest, ABossTakesAllTheHealthAndStaysStanding) {
    gate->InitHealth();
    reported.clear();
    const std::string lost(Texts::EventOnHPLost), hard(Texts::EventShakeCameraHard);
    EventCounter events({lost, hard});
    Actor* boss = Enemy("301");
    Arrive(*boss);
    EXPECT_EQ(gate->Health, 0);
    EXPECT_EQ(flow->losses, 1);
    EXPECT_TRUE(boss->IsAliving());
    // All five points go in one step, so a single 0 is reported rather than a countdown.
    EXPECT_EQ(reported, (std::vector<int>{0}));
    // The hit shows and counts once, whatever parts of the boss touch the gate.
    EXPECT_EQ(events.counts[lost], 1);
    EXPECT_EQ(events.counts[hard], 1);
    EXPECT_TRUE(Tape("SA_Prop_PoliceTape_04_02"));
}

TEST_F(DefenseGateTest, TheBarricadeBreaksAsHeartsGoAndStandsAgainWhenHealed) {
    auto* barricade = gate->GetComponent<BarricadeDamage>();
    ASSERT_NE(barricade, nullptr) << "the gate model carries its barricade";
    // Five pieces are needed for every heart to break something. Three pieces at 4 of 5 hearts
    // give 2.4, which rounds up to 3, and nothing would fall.
    ASSERT_GE(barricade->Pieces.size(), 5u);
    auto standing = [&] {
        return std::count_if(barricade->Pieces.begin(), barricade->Pieces.end(),
                             [](const auto& p) { return p && p->activeSelf(); });
    };
    const std::string hard(Texts::EventShakeCameraHard);
    EventCounter events({hard});
    gate->InitHealth();
    const auto all = static_cast<long>(barricade->Pieces.size());
    EXPECT_EQ(standing(), all);
    long last = all;
    // Stops one short of the maximum: with 5 hearts, four enemies arrive and one heart is left, so
    // the battle is not lost and some pieces must still stand.
    for (int lost = 1; lost < StaticDatas::MaxHealth; ++lost) {
        Arrive(*Enemy("201"));
        EXPECT_LT(standing(), last) << "each heart lost breaks some of it";
        EXPECT_GT(standing(), 0) << "while hearts are left, some of it stands";
        last = standing();
    }
    EXPECT_EQ(events.counts[hard], StaticDatas::MaxHealth - 1) << "each gate hit shakes the camera hard";
    // The first pieces to go are the planks in the middle of the road.
    EXPECT_FALSE(barricade->Pieces.front()->activeSelf());
    gate->InitHealth();
    EXPECT_EQ(standing(), all);
}

TEST(BarricadeDamageTest, StandingPiecesFollowTheHealthLeft) {
    // The expected counts are pieces * health / max rounded up, so a gate with health left keeps
    // at least one piece: 14 * 4 / 5 is 11.2 and gives 12, 14 * 1 / 5 is 2.8 and gives 3. Health
    // above the maximum or below zero is clamped, and a maximum of 0 leaves every piece standing.
    struct Case {
        int pieces, health, max, standing;
    } cases[] = {{14, 5, 5, 14}, {14, 4, 5, 12}, {14, 1, 5, 3}, {14, 0, 5, 0}, {14, 7, 5, 14},
                 {14, -1, 5, 0}, {3, 2, 5, 2},   {0, 3, 5, 0},  {6, 3, 0, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(BarricadeDamage::Standing(c.pieces, c.health, c.max), c.standing)
            << c.pieces << " pieces, " << c.health << " of " << c.max;
}
