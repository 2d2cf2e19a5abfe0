// The enemy actor: health grown by level, hits on body parts and the head, the
// three deaths with their drops, the registry and the events.
#include "battle/ActorFixture.h"
#include "battle/ActorModelCheck.h"
#include "data/ActorInfo.h"
#include "data/DataLoadError.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "support/TempAssets.h"

using namespace engine;

namespace {

class ActorTest : public ActorFixture {};

// The growth is added to a base of 100 and 10. At level 45, 45 × (45 div 20) = 90, and the factors
// of 5 and 2.5 give 450 and 225, so 550 and 235. A cap of 30 makes it 30 × 1 = 30, which adds 150
// and 75. A boss grows by factors of 20 and 10, so at level 20 it gains 400 and 200.
TEST_F(ActorTest, InitGrowsBodyAndHeadHealthByLevel) {
    struct Case {
        int level;
        bool boss;
        int cap;
        double health, headHealth;
    };
    // Below level 20 nothing grows; then g × (g div 20) × factor, rounded down; the cap bounds g.
    const Case cases[] = {
        {19, false, 10000, 100, 10}, {20, false, 10000, 200, 60}, {45, false, 10000, 550, 235},
        {45, false, 30, 250, 85},    {20, true, 10000, 500, 210}, {1, true, 10000, 100, 10},
    };
    // The cap is a static that outlives the test body, so it is put back after the loop. The
    // checks in the loop are EXPECTs, which do not leave the test early and skip that.
    const int savedCap = StaticDatas::MaxEnemyHPGrowLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.boss ? " boss" : ""));
        ActorInfo info;
        info.HP = 100;
        info.HeadHP = 10;
        info.ForceScale = 0.7f;
        info.IsBoss = c.boss;
        StaticDatas::MaxEnemyHPGrowLevel = c.cap;
        flow->player.currentLevel = c.level;
        Actor* actor = GameObject::Create("Body")->AddComponent<Actor>();
        // The actor keeps a pointer to a record that lives for one pass only, so its values are
        // read within the pass and no frame is run.
        actor->Info = &info;
        actor->Init();
        EXPECT_DOUBLE_EQ(actor->health, c.health);
        EXPECT_DOUBLE_EQ(actor->headHealth, c.headHealth);
        EXPECT_FLOAT_EQ(actor->ForceScale, 0.7f);
    }
    StaticDatas::MaxEnemyHPGrowLevel = savedCap;
}

// Ids are given out one after another, so two spawns in a row differ by exactly 1. Despite its
// name HipsTransform holds the chest bone, and that bone's position is the actor's centre.
TEST_F(ActorTest, UniqueIdsCountUpAndTheModelNodesAreFound) {
    Actor* a = Spawn(ActorId(false));
    Actor* b = Spawn(ActorId(false));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->UniqueId, a->UniqueId + 1);
    ASSERT_TRUE(a->HipsTransform && a->FireBaseTransform && a->DeadEffectTransfrom && a->HeadMeshTransform);
    EXPECT_EQ(a->HipsTransform->gameObject()->name(), "Chest_jnt");
    // The animated skeleton's bone, found before the ragdoll's bone of the same name.
    EXPECT_EQ(a->HipsTransform->parent()->gameObject()->name(), "Spine_jnt 1");
    EXPECT_EQ(a->CenterPosition(), a->HipsTransform->position());
}

TEST_F(ActorTest, RisesWithASpawnAnimationThenWalks) {
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    Frames(3);
    EXPECT_EQ(actor->state, ActorState::Spawn);
    EXPECT_TRUE(actor->spawnAnimName == "Spawn_0" || actor->spawnAnimName == "Spawn_1" ||
                actor->spawnAnimName == "Spawn_2")
        << actor->spawnAnimName;
    EXPECT_EQ(actor->gameObject()->layer(), GameHelper::ActorLayer);
    EXPECT_TRUE(actor->AnimationController->GetCurrentAnimatorStateInfo(0).IsName(actor->spawnAnimName));
    Seconds(4);
    EXPECT_EQ(actor->state, ActorState::Walk);
    // A walker has its agent on and its obstacle off, the reverse of a fainted one. Its animation
    // runs at twice the figure of its walking speed.
    EXPECT_TRUE(actor->agent->enabled());
    EXPECT_FALSE(actor->obstacle->enabled());
    EXPECT_FLOAT_EQ(actor->agent->speed, actor->Info->Speed);
    EXPECT_FLOAT_EQ(actor->AnimationController->speed, actor->Info->Speed * 2);
}

TEST_F(ActorTest, AFlyingActorKeepsItsAgentOffAndNeverFaints) {
    Actor* actor = Spawn(ActorId(false), ActorType::Fly);
    ASSERT_NE(actor, nullptr);
    Seconds(4);
    EXPECT_EQ(actor->state, ActorState::Walk);
    EXPECT_FALSE(actor->agent->enabled());
    actor->ToFaint();
    EXPECT_EQ(actor->state, ActorState::Walk);
}

TEST_F(ActorTest, AHeadShotKillsAWeakHeadWithTheHeadBonus) {
    // Level 4 is below the first growth step at 20, so head health starts at the table's HeadHP
    // and a hit of just that amount empties it.
    flow->player.currentLevel = 4;
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    Seconds(3);
    BodyPart* head = Part(*actor, "Head_jnt");
    BodyPart* chest = Part(*actor, "Chest_jnt");
    ASSERT_TRUE(head && chest);
    EXPECT_TRUE(head->IsHead());
    EXPECT_FALSE(chest->IsHead());

    // A body hit that leaves health, then a head hit that empties the head.
    Hit(chest->gameObject(), Weapon(1));
    EXPECT_TRUE(actor->IsAliving());
    EXPECT_DOUBLE_EQ(actor->headHealth, actor->Info->HeadHP);
    Hit(head->gameObject(), Weapon(actor->Info->HeadHP));
    EXPECT_FALSE(actor->IsAliving());
    EXPECT_TRUE(actor->DeadByHead);
    EXPECT_GT(actor->health, 0);
    EXPECT_FALSE(actor->HeadMeshTransform->gameObject()->activeSelf());
    EXPECT_EQ(actor->gameObject()->layer(), GameHelper::CorpseLayer);
    EXPECT_EQ(kills, 1);

    const auto pickups = Pickups();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->dropInfo.Type, DropType::Coin);
    EXPECT_TRUE(pickups[0]->dropInfo.IsHeadKill);
    EXPECT_EQ(pickups[0]->dropInfo.RewardCount,
              GameDataManager::GetBaseEnemyDropCoinCount() * StaticDatas::HeadKillCoinRatio);
}

TEST_F(ActorTest, AHitOnACorpseRepeatsTheDeathButDropsOnce) {
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    actor->DropInfo = ::DropInfo{DropType::Diamond, 1, "Props/Prop_02", 3.f, false};
    Seconds(3);
    const int id = actor->UniqueId;
    BodyPart* leg = Part(*actor, "LeftLeg_jnt");
    ASSERT_NE(leg, nullptr);
    Hit(leg->gameObject(), Weapon(actor->health));
    EXPECT_FALSE(actor->IsAliving());
    EXPECT_FALSE(actor->DeadByHead);
    EXPECT_EQ(Pickups().size(), 2u);  // the coins and the spawner's diamond
    Seconds(1);
    Hit(leg->gameObject(), Weapon(5));
    EXPECT_EQ(Pickups().size(), 2u);
    EXPECT_EQ(kills, 2);  // the death step ran again
    // The death started over: the body stays 2.5 s after the last hit, then leaves the registry.
    Ref<GameObject> body(actor->gameObject());
    // The second hit came 1 s after the first. Counted from the first, 2.5 s would have run out
    // 1.5 s into this wait; the body is still there at 2.3 s and gone at 2.7 s, so the count
    // started from the second.
    Seconds(2.3f);
    EXPECT_TRUE(body);
    EXPECT_TRUE(world->currentEnemies.count(id));
    Seconds(0.4f);
    EXPECT_FALSE(body);
    EXPECT_FALSE(world->currentEnemies.count(id));
}

TEST_F(ActorTest, ABossKilledByAHeadShotDropsBossAndHeadCoinsButNotItsSpawnerDrop) {
    flow->player.currentLevel = 7;
    Actor* actor = Spawn(ActorId(true));
    ASSERT_NE(actor, nullptr);
    actor->DropInfo = ::DropInfo{DropType::Diamond, 1, "Props/Prop_02", 3.f, false};
    Seconds(3);
    BodyPart* head = Part(*actor, "Head_jnt");
    ASSERT_NE(head, nullptr);
    // The damage covers body and head health together, so the boss dies whichever of the two it is
    // taken from. The death counts as a head kill, and both ratios are multiplied into a single
    // coin pickup.
    Hit(head->gameObject(), Weapon(actor->health + actor->headHealth));
    const auto pickups = Pickups();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->dropInfo.RewardCount, GameDataManager::GetBaseEnemyDropCoinCount() *
                                                    StaticDatas::BossCoinRatio *
                                                    StaticDatas::HeadKillCoinRatio);
}

TEST_F(ActorTest, DeathAtTheGateDropsEverythingAndLeavesNextFrameWithoutAKill) {
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    actor->DropInfo = ::DropInfo{DropType::Diamond, 2, "Props/Prop_02", 3.f, false};
    Seconds(3);
    const int id = actor->UniqueId;
    Ref<GameObject> body(actor->gameObject());
    // ForceDead pays the plain coin count without a head bonus, followed by the spawner's drop;
    // the checks below rely on the pickups lying in that order. It raises no kill event, so kills
    // stays 0.
    actor->ForceDead();
    EXPECT_FALSE(actor->IsAliving());
    const auto pickups = Pickups();
    ASSERT_EQ(pickups.size(), 2u);
    EXPECT_FALSE(pickups[0]->dropInfo.IsHeadKill);
    EXPECT_EQ(pickups[0]->dropInfo.RewardCount, GameDataManager::GetBaseEnemyDropCoinCount());
    EXPECT_EQ(pickups[1]->dropInfo.Type, DropType::Diamond);
    Frames(2);
    EXPECT_FALSE(body);
    EXPECT_FALSE(world->currentEnemies.count(id));
    EXPECT_EQ(kills, 0);
}

TEST_F(ActorTest, AKillingVolumeLeavesACorpseWithoutDropOrKill) {
    Actor* actor = Spawn(ActorId(false), ActorType::Normal, {0, 0, 10});
    ASSERT_NE(actor, nullptr);
    Seconds(3);
    GameObject* volume = GameObject::Create("KillVolume");
    volume->transform()->setPosition({0, 1, 10});
    auto* box = volume->AddComponent<BoxCollider>();
    // The box reaches 2 m to each side of z 10 and from y -1 to 3, so it encloses the place where
    // the enemy was spawned.
    box->setSize({4, 4, 4});
    box->setIsTrigger(true);
    volume->AddComponent<Shrink>();
    Ref<GameObject> body(actor->gameObject());
    // Three frames let physics report the overlap. The body must outlast them, since this death
    // leaves a corpse, where ForceDead removes the enemy within two frames.
    Frames(3);
    ASSERT_TRUE(body);
    EXPECT_FALSE(actor->IsAliving());
    EXPECT_EQ(actor->gameObject()->layer(), GameHelper::CorpseLayer);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(kills, 0);
    Seconds(2.6f);
    EXPECT_FALSE(body);
}

TEST_F(ActorTest, FaintStopsWalkingAndACorpseCannotFaint) {
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    Seconds(4);
    ASSERT_EQ(actor->state, ActorState::Walk);
    actor->ToFaint();
    EXPECT_EQ(actor->state, ActorState::Faint);
    EXPECT_FALSE(actor->agent->enabled());
    EXPECT_TRUE(actor->obstacle->enabled());
    EXPECT_FALSE(actor->ragdoll->isConnected());
    // The damage goes straight to the actor without a body part, and it equals the remaining
    // health, so it kills. The later ToFaint must not bring the corpse back to a living state.
    actor->OnTakeDamage(Weapon(actor->health));
    ASSERT_FALSE(actor->IsAliving());
    actor->ToFaint();
    EXPECT_EQ(actor->state, ActorState::Died);
}

}  // namespace

namespace {

// The refused models each have one known gap. Node names are compared whole, so Head_jnt does not
// count as Head, and a node that is switched off counts as missing. Small names Good as its prefab
// and passes with the nodes it takes from there.
TEST(ActorModelCheckTest, AModelMissingANodeIsRefusedWithItsFileAndRecord) {
    TempAssets assets("actor-model-check");
    const std::string full = R"({"name": "Good", "children": [
        {"name": "Hips_jnt", "children": [{"name": "Spine_jnt 1", "children": [{"name": "Chest_jnt",
         "children": [{"name": "Head_jnt", "children": [{"name": "Head"}]}]}]}]}]})";
    const std::string noHead = R"({"name": "NoHead", "children": [
        {"name": "Spine_jnt 1", "children": [{"name": "Chest_jnt", "children": [{"name": "Head_jnt"}]}]}]})";
    const std::string hiddenChest = R"({"name": "Hidden", "children": [{"name": "Spine_jnt 1"},
        {"name": "Chest_jnt", "active": false}, {"name": "Head_jnt"}, {"name": "Head"}]})";
    assets.Write("Avatars/Good.prefab", full);
    assets.Write("Avatars/Small.prefab", R"({"name": "Small", "prefab": "Avatars/Good"})");
    assets.Write("Avatars/NoHead.prefab", noHead);
    assets.Write("Avatars/Hidden.prefab", hiddenChest);
    EXPECT_NO_THROW(ActorModelCheck::Check("201", "Avatars/Good"));
    EXPECT_NO_THROW(ActorModelCheck::Check("201", "Avatars/Small"));
    struct Case {
        const char* model;
        const char* message;
    };
    const Case cases[] = {
        {"Avatars/NoHead", "Avatars/NoHead.prefab (actor 207): the enemy model has no node \"Head\""},
        {"Avatars/Hidden", "Avatars/Hidden.prefab (actor 207): the enemy model has no node \"Chest_jnt\""},
        {"Avatars/Missing", "Avatars/Missing.prefab (actor 207): the enemy model is missing"},
    };
    for (const Case& c : cases) {
        // The exception is caught by hand so that its text can be compared; a call that returns
        // without throwing is recorded as a failure.
        try {
            ActorModelCheck::Check("207", c.model);
            ADD_FAILURE() << c.model << " was accepted";
        } catch (const DataLoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ActorModelCheckTest, TheShippedModelsPass) {
    // No fixture loads the tables here, so the test does it before the check.
    GameDataLoader::LoadAll();
    EXPECT_NO_THROW(ActorModelCheck::CheckAll());
}

}  // namespace

TEST_F(ActorTest, AWalkerThatMakesNoWayHopsTowardsItsGoal) {
    auto* ground = engine::GameObject::Create("Road")->AddComponent<engine::NavMeshSource>();
    ground->shape = engine::NavMeshSourceShape::Plane;
    ground->size = {40, 0, 60};
    // The mesh is baked before the enemy is spawned, so the agent finds ground to stand on and has
    // a destination to measure against.
    ASSERT_TRUE(engine::NavMesh::BakeFromScene(~0u));
    Actor* actor = Spawn(ActorId(false));
    ASSERT_NE(actor, nullptr);
    Seconds(4);
    ASSERT_EQ(actor->state, ActorState::Walk);
    ASSERT_TRUE(actor->agent->isOnNavMesh());
    const auto left = [&] {
        return engine::Vec3::Distance(actor->agent->destination(), actor->transform()->position());
    };
    Seconds(1);
    const float walking = left();
    Seconds(1);
    EXPECT_LT(left(), walking - 0.3f) << "a walker on open ground makes its way";
    actor->agent->speed = 0.f;  // held where it stands, as if wedged
    // The first second lets the walker come to rest before the reading. Six more without movement
    // bring the stall to 7 s, still waited out, and two more to 9 s, so the hop falls between
    // them.
    Seconds(1);
    const float stuck = left();
    Seconds(6);
    EXPECT_NEAR(left(), stuck, 0.05f) << "a short stall is waited out";
    Seconds(2);
    EXPECT_LT(left(), stuck - 2.f) << "a long one ends with a hop towards the goal";
    EXPECT_EQ(actor->state, ActorState::Walk);
}

TEST_F(ActorTest, AnEnemyThatDriftsOutOfReachIsTakenOffTheField) {
    // A balloon carrier that floated away would hold its sub-level for ever.
    engine::Ref<Actor> flyer = Spawn(ActorId(false), ActorType::Fly);
    Actor* near = Spawn(ActorId(false), ActorType::Normal, {4, 0, 20});
    ASSERT_TRUE(flyer && near);
    Seconds(4);
    ASSERT_TRUE(flyer->IsAliving());
    flyer->transform()->setPosition({0, 120, 400});
    Frames(3);
    // The flyer is held by a Ref, which turns false once the object is destroyed, so it can be
    // tested even when its body has already gone.
    EXPECT_TRUE(!flyer || !flyer->IsAliving()) << "taken off (and gone once its death has played)";
    EXPECT_TRUE(near->IsAliving()) << "an enemy on the field stays";
    EXPECT_EQ(kills, 0) << "taken off, not killed by the player";
}

TEST_F(ActorTest, AHitThatDoesNotKillJerksTheChestBackForAMoment) {
    // Two walkers risen together stand in the same pose; only the one hit leans back.
    Actor* hit = Spawn(ActorId(false));
    Actor* calm = Spawn(ActorId(false));
    ASSERT_TRUE(hit && calm);
    Seconds(3);
    // The chest moves with the animation, so its lean is measured as the angle to the twin's chest
    // rather than as a rotation of its own.
    auto gap = [&] {
        return engine::Quat::Angle(hit->HipsTransform->rotation(), calm->HipsTransform->rotation());
    };
    // Both roots get the same rotation, 1 m apart, so what remains between the chests is the pose;
    // that rest is kept in before and allowed for in both checks.
    hit->transform()->SetPositionAndRotation(calm->transform()->position() + engine::Vector3{1, 0, 0},
                                             calm->transform()->rotation());
    Frames(1);
    const float before = gap();
    Hit(Part(*hit, "Chest_jnt")->gameObject(), Weapon(1));
    EXPECT_TRUE(hit->IsAliving());
    Frames(1);
    EXPECT_GT(gap(), before + 5.f) << "the hit one's chest turns away from the other's";
    Seconds(0.5f);
    EXPECT_LT(gap(), before + 1.f) << "and comes back";
}
