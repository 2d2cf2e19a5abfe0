// Balloon carriers, bomb carriers and the shared blast.
#include "battle/ActorFixture.h"
#include "battle/AddsustainingForce.h"
#include "battle/BalloonHandler.h"
#include "battle/DefenseGate.h"
#include "battle/Explosion.h"
#include "battle/ZombieBombHandler.h"
#include "data/WeaponRules.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// Puts balloon and bomb carriers through whole flights and blasts, and calls Explosion directly
// for the blast rules. A test spawns an Actor, Carry or Strap instantiates the unit prefab at its
// position, and Init ties that unit to the actor. Hit and ForceDead then start the deaths, while
// Seconds and Frames advance the engine between checks. Both helpers return nullptr when the
// prefab or its component is missing, so callers assert the result. Objects may be destroyed while
// frames run, so a test that looks at one afterwards holds it in a Ref.
class BalloonBombBlastTest : public ActorFixture {
protected:
    BalloonHandler* Carry(Actor& actor) {
        auto prefab = Resources::LoadPrefab("Units/10001/10001");
        if (!prefab) return nullptr;
        GameObject* go = Instantiate(*prefab, actor.transform()->position(), actor.transform()->rotation());
        auto* balloon = go->GetComponent<BalloonHandler>();
        if (balloon) balloon->Init(&actor);
        return balloon;
    }
    ZombieBombHandler* Strap(Actor& actor) {
        auto prefab = Resources::LoadPrefab("Units/10002/10002");
        if (!prefab) return nullptr;
        auto* bomb = Instantiate(*prefab, actor.transform()->position(), Quat::identity)
                         ->GetComponent<ZombieBombHandler>();
        if (bomb) bomb->Init(&actor);
        return bomb;
    }
    // A blast record made for the test: damage, radius, no effect unless named.
    static WeaponInfo Blast(double attack, float radius, std::string effect = {}) {
        WeaponInfo w;
        w.ID = "blast";
        w.Attack = attack;
        w.ExplodeRadius = radius;
        w.ExplodeForce = 100;
        w.HitExplodeName = std::move(effect);
        return w;
    }
};

TEST_F(BalloonBombBlastTest, ABalloonDropsInThenCarriesItsEnemyTowardsTheGate) {
    Actor* actor = Spawn(ActorId(false), ActorType::Fly);
    ASSERT_NE(actor, nullptr);
    BalloonHandler* balloon = Carry(*actor);
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(actor->GetComponent<ActorRagdoll>()->IsCheckGround);
    // The balloon starts with as many hit points as its carrier has health, so Init needs an actor
    // whose health is already set.
    EXPECT_DOUBLE_EQ(balloon->currentHP, actor->health);
    EXPECT_EQ(actor->GetComponent<Animator>()->runtimeAnimatorController(),
              Resources::Load<AnimatorController>(BalloonHandler::kFlyController));
    // No frame has run yet, so these checks see what Init itself set up. The balloon starts more
    // than 4 units above its hanging height: with spawnPos.y at 6 it begins above 10 and has to
    // drop in first.
    EXPECT_GE(balloon->spawnPos.y, 6.f);
    EXPECT_LE(balloon->spawnPos.y, 9.f);
    EXPECT_GT(balloon->transform()->position().y, balloon->spawnPos.y + 4.f);
    // The drop is over within 0.6 seconds; after it the body is no longer kinematic, so forces can
    // move it.
    Seconds(0.6f);
    EXPECT_TRUE(balloon->inited);
    EXPECT_FALSE(balloon->GetComponent<Rigidbody>()->isKinematic());
    // Carried: the actor hangs at the balloon and the steering force grows.
    const Vector3 force = balloon->initialForce;
    Seconds(1);
    EXPECT_TRUE(Vec3::Approximately(actor->transform()->position(), balloon->transform()->position(), 1e-3f));
    EXPECT_GT(Vec3::Magnitude(balloon->initialForce - force), 1.f);
    // The balloon now decides where the actor is, so its navigation agent has to be off.
    EXPECT_FALSE(actor->agent->enabled());
}

// The balloon steers for a point above the gate; its carrier must meet the gate there and cost a
// heart, not sail over the barricade and swing, alive, behind the camera where no shot reaches it.
TEST_F(BalloonBombBlastTest, ABalloonCarrierDiesAtTheGateInsteadOfFlyingPastIt) {
    auto gatePrefab = Resources::LoadPrefab("ScenePrefabs/DefenseGate");
    ASSERT_NE(gatePrefab, nullptr);
    auto* gate = Instantiate(*gatePrefab, Vector3{}, Quat::identity)->GetComponent<DefenseGate>();
    ASSERT_NE(gate, nullptr);
    gate->InitHealth();
    // The z of the gate's first child serves as the line that the carrier must not pass.
    const float line = gate->transform()->GetChild(0)->position().z;
    Actor* actor = Spawn(ActorId(false), ActorType::Fly, {2, 0, 30});
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(Carry(*actor), nullptr);
    // The carrier can be destroyed during the loop, which would leave the raw pointer dangling;
    // the Ref then tests false.
    Ref<Actor> carrier(actor);
    float nearest = 30.f;
    // The cap of 2400 frames ends the loop even for a carrier that never dies, and the check after
    // the loop then fails instead of hanging.
    for (int frame = 0; frame < 60 * 40 && carrier && carrier->IsAliving(); ++frame) {
        Frames(1);
        // Tested again because the frame just run may have destroyed the carrier. It flies from z
        // 30 downwards, so the smallest z is the farthest it got.
        if (carrier) nearest = std::min(nearest, carrier->transform()->position().z);
    }
    EXPECT_TRUE(!carrier || !carrier->IsAliving());
    EXPECT_EQ(gate->Health, StaticDatas::MaxHealth - 1);
    EXPECT_GT(nearest, line - 1.f);
}

TEST_F(BalloonBombBlastTest, ShootingTheBalloonDownKillsItsCarrierWithoutADrop) {
    Actor* actor = Spawn(ActorId(false), ActorType::Fly);
    ASSERT_NE(actor, nullptr);
    BalloonHandler* balloon = Carry(*actor);
    ASSERT_NE(balloon, nullptr);
    Seconds(1);
    Ref<GameObject> balloonObject(balloon->gameObject());
    // Half the hit points must leave both alive. The next hit reads currentHP again, so it deals
    // just what is left: of 10 points, 5 go first and then the other 5.
    Hit(balloon->gameObject(), Weapon(balloon->currentHP / 2));
    EXPECT_TRUE(actor->IsAliving());
    Hit(balloon->gameObject(), Weapon(balloon->currentHP));
    EXPECT_FALSE(actor->IsAliving());
    // A carrier lost with its balloon leaves no pickup and is not counted in kills, whereas the
    // body shot in the next test gives one of each.
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(kills, 0);
    Frames(1);
    EXPECT_FALSE(balloonObject);
}

TEST_F(BalloonBombBlastTest, AShotCarrierFallsAndItsBalloonFliesAway) {
    Actor* actor = Spawn(ActorId(false), ActorType::Fly);
    ASSERT_NE(actor, nullptr);
    BalloonHandler* balloon = Carry(*actor);
    ASSERT_NE(balloon, nullptr);
    Seconds(1);
    Ref<GameObject> balloonObject(balloon->gameObject());
    Hit(Part(*actor, "Chest_jnt")->gameObject(), Weapon(actor->health));
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Pickups().size(), 1u);
    Frames(1);
    // The balloon is checked a frame after its carrier's death. Its collider has become a trigger
    // by then, but the balloon itself is still there to be hit.
    EXPECT_TRUE(balloon->isActorDied);
    EXPECT_TRUE(balloon->GetComponent<Collider>()->isTrigger());
    // A pop now starts no second death.
    Hit(balloon->gameObject(), Weapon(balloon->currentHP + 1));
    EXPECT_EQ(kills, 1);
    Seconds(1.1f);
    EXPECT_FALSE(balloonObject);
}

TEST_F(BalloonBombBlastTest, ABombGoesOffWhenItsCarrierDiesAtTheGate) {
    flow->player.currentLevel = 25;
    Actor* carrier = Spawn(ActorId(false), ActorType::Bomb, {0, 0, 20});
    Actor* neighbour = Spawn(ActorId(false), ActorType::Normal, {1.5f, 0, 20});
    ASSERT_TRUE(carrier && neighbour);
    ZombieBombHandler* bomb = Strap(*carrier);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->transform()->parent(), carrier->HipsTransform.get());
    Seconds(4);
    // This is a reference into the loaded weapon data, and the blast raises its Attack in place.
    // The starting value must therefore be saved before ForceDead, or the sum below would add the
    // growth twice.
    WeaponInfo& record = GameDataManager::GetWeaponInfo(ZombieBombHandler::kBlastRecord);
    const double attack = Weapon(record.Attack, ZombieBombHandler::kBlastRecord).Attack;
    const double health = neighbour->health;
    Ref<ZombieBombHandler> bombRef(bomb);
    carrier->ForceDead();
    Frames(1);
    // The bomb may already be gone with its blast; while it is there it knows its carrier died.
    EXPECT_TRUE(!bombRef || bombRef->isActorDied);
    const double raised = attack + static_cast<double>(WeaponRules::LevelGrowthTerm(record));
    EXPECT_DOUBLE_EQ(record.Attack, raised);
    EXPECT_GT(record.Attack, attack);
    // The neighbour stands 1.5 units away and loses the raised attack exactly once: with an attack
    // of 10 and a growth term of 2 it loses 12.
    EXPECT_DOUBLE_EQ(neighbour->health, health - raised);
}

TEST_F(BalloonBombBlastTest, ABlastFaintsEachEnemyOnceAndDamagesItOnce) {
    Actor* actor = Spawn(ActorId(false));
    Actor* far = Spawn(ActorId(false), ActorType::Normal, {0, 0, 40});
    ASSERT_TRUE(actor && far);
    Seconds(4);
    // One point of damage keeps the actor alive, so the Faint state is not hidden by a death.
    const WeaponInfo blast = Blast(1, 3);
    const double health = actor->health;
    Explosion::DoExplosion(actor->CenterPosition(), 3, 100, blast);
    ASSERT_EQ(Explosion::receivers().size(), 1u);  // many body parts, one actor
    EXPECT_EQ(actor->state, ActorState::Faint);
    EXPECT_DOUBLE_EQ(actor->health, health - 1);
    // The far enemy was never hurt, so its health still equals the HP in its own record.
    EXPECT_DOUBLE_EQ(far->health, far->Info->HP);
    EXPECT_FALSE(actor->DeadByHead);
}

TEST_F(BalloonBombBlastTest, ABlastRecordWithAnEffectUsesItsOwnRadius) {
    Actor* actor = Spawn(ActorId(false), ActorType::Normal, {0, 0, 20});
    ASSERT_NE(actor, nullptr);
    Seconds(4);
    // The point is 4 units beside the actor's centre. That is outside the radius of 1 passed to
    // both calls, but inside the 6 of the second record, so damage from the second call shows that
    // the record's radius was used.
    const Vector3 at = actor->CenterPosition() + Vector3(4, 0, 0);
    const double health = actor->health;
    Explosion::DoExplosion(at, 1, 100, Blast(2, 1));
    EXPECT_DOUBLE_EQ(actor->health, health);
    Explosion::DoExplosion(at, 1, 100, Blast(2, 6, "Effects/RawArts/common/effects_explode"));
    EXPECT_DOUBLE_EQ(actor->health, health - 2);
}

TEST_F(BalloonBombBlastTest, AMissingBlastRecordDoesNothing) {
    EXPECT_FALSE(Explosion::DoRecordExplosion("no-such-record", {0, 0, 0}));
}

}  // namespace
