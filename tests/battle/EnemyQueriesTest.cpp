// The two enemy queries over the registry: the aim-corrected search, where each
// accepted enemy tightens both the angle and the distance limits, and the
// nearest living enemy, where the first of equals wins.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/Actor.h"
#include "battle/EnemySpawner.h"

using namespace engine;

class EnemyQueriesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        world = &MakeWorld();
        world->Play(1);
        world->enemySpawner->ExitBattle();
        world->currentEnemies.clear();
    }

    // An enemy whose centre is `distance` units from the origin, `degrees` off +Z, registered last.
    Actor* At(float degrees, float distance) {
        Actor* a = world->enemySpawner->SpawnActor("201", nullptr, Vec3::zero, Quat::identity);
        const Vector3 offset = a->CenterPosition() - a->transform()->position();
        const float rad = degrees * Mathf::Deg2Rad;
        const Vector3 centre{std::sin(rad) * distance, 0.f, std::cos(rad) * distance};
        a->transform()->setPosition(centre - Vector3(offset.x, 0.f, offset.z));
        world->currentEnemies[a->UniqueId] = a;
        return a;
    }

    Actor* Aim(float minAngle) const {
        return world->FindAimClosestEnemy(Vec3::zero, Vec3::forward * 10.f, minAngle);
    }

    GameWorld* world = nullptr;
};

TEST_F(EnemyQueriesTest, AimSearchTakesTheCloserEnemyMoreInLine) {
    Actor* near = At(5, 20);
    At(8, 30);
    EXPECT_EQ(Aim(10), near);
}

TEST_F(EnemyQueriesTest, AimSearchReplacesAWorseEnemyVisitedFirst) {
    At(8, 30);
    Actor* near = At(5, 20);
    EXPECT_EQ(Aim(10), near);
}

TEST_F(EnemyQueriesTest, AimSearchKeepsAnEarlierEnemyThatIsMoreInLineButFarther) {
    Actor* inLine = At(3, 40);
    At(5, 20);
    EXPECT_EQ(Aim(10), inLine) << "the 5-degree enemy is closer but not more in line";
}

TEST_F(EnemyQueriesTest, AimSearchDoesNotTakeAFartherEnemyAfterACloserOne) {
    Actor* near = At(5, 20);
    At(3, 40);
    EXPECT_EQ(Aim(10), near);
}

TEST_F(EnemyQueriesTest, AimSearchSkipsTheDeadTheWideAndTheFar) {
    At(20, 10);  // outside the angle
    At(2, 100);  // 10000 squared units: never chosen
    Actor* dead = At(1, 10);
    dead->state = ActorState::Died;
    EXPECT_EQ(Aim(10), nullptr);
}

TEST_F(EnemyQueriesTest, NearestEnemyIsTheFirstOfEqualsAndNeverADeadOne) {
    Actor* dead = At(0, 5);
    dead->state = ActorState::Died;
    EXPECT_EQ(world->FindDistanceClosestEnemy(Vec3::zero, nullptr), nullptr) << "only the dead";
    Actor* first = At(90, 20);
    At(-90, 20);
    Actor* ahead = At(0, 30);
    EXPECT_EQ(world->FindDistanceClosestEnemy(Vec3::zero, nullptr), first);
    // From the first one: 36 units ahead beats 40 units across; never itself.
    EXPECT_EQ(world->FindDistanceClosestEnemy(*first), ahead);
}
