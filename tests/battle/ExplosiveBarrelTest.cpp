// The explosive barrel: a hit sets it off after a short random delay, it leaves
// its wreck, and its blast sets off the barrels around it one by one.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ExplosiveBarrelScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

class ExplosiveBarrelTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        MakeWorld();
    }
    ExplosiveBarrelScript* Barrel(const Vector3& at) {
        auto prefab = Resources::LoadPrefab("Props/Prop_04");
        GameObject* go = Instantiate(*prefab, at, Quat::identity);
        auto* barrel = go->GetComponent<ExplosiveBarrelScript>();
        barrel->GetComponent<Rigidbody>()->setIsKinematic(true);  // stand still for the test
        return barrel;
    }
};

TEST_F(ExplosiveBarrelTest, AHitBarrelBlowsUpWithinItsDelayAndLeavesAWreck) {
    Ref<ExplosiveBarrelScript> barrel = Barrel({0, 0, 30});
    Frames(2);
    EXPECT_TRUE(barrel);
    barrel->explode = true;
    Frames(1);
    EXPECT_TRUE(barrel->routineStarted);
    EXPECT_GE(barrel->randomTime, barrel->minTime);
    EXPECT_LE(barrel->randomTime, barrel->maxTime);
    Seconds(0.3);
    EXPECT_FALSE(barrel);
    EXPECT_NE(GameObject::Find("Prop_04_Wreck"), nullptr);
}

TEST_F(ExplosiveBarrelTest, BarrelsNearEachOtherGoOffOneByOne) {
    Ref<ExplosiveBarrelScript> first = Barrel({0, 0, 30});
    Ref<ExplosiveBarrelScript> second = Barrel({2, 0, 30});
    Ref<ExplosiveBarrelScript> far = Barrel({60, 0, 30});
    Frames(2);
    first->explode = true;
    Seconds(0.27);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->explode) << "the first blast reached it";
    Seconds(0.27);
    EXPECT_FALSE(second);
    EXPECT_TRUE(far && !far->explode);
}
