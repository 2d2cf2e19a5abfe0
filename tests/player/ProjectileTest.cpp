/*
 * Follows launched shells, arrows and hand grenades from their start until they are gone. Some
 * tests let the weapon itself fire or throw, others place a projectile prefab directly and give it
 * a weapon record. Frames are then advanced while a Ref tells whether the object still exists,
 * because a projectile destroys itself and leaves raw pointers dangling.
 */
#include "PlayerTestSupport.h"
#include "common/Texts.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/GrenadeScript.h"
#include "player/ProjectileScript.h"

using namespace engine;

class ProjectileTest : public PlayerFixture {
protected:
    // Places a projectile without a weapon or player. The record is handed over before the first
    // frame, to whichever of the two scripts the prefab carries.
    GameObject* Launch(const std::string& path, const Vector3& at, const Quaternion& rot,
                       const WeaponInfo* w) {
        auto prefab = Resources::LoadPrefab(path);
        EXPECT_NE(prefab, nullptr) << path;
        GameObject* go = Instantiate(*prefab, at, rot);
        if (auto* p = go->GetComponent<ProjectileScript>()) p->WeaponInfo = w;
        if (auto* g = go->GetComponent<GrenadeScript>()) g->WeaponInfo = w;
        return go;
    }
    void Floor() {
        auto* go = GameObject::Create("Floor");
        go->setLayer(GameHelper::GroundLayer);
        // The box is 1 high and centred at -0.5, so its top surface lies at y = 0.
        go->transform()->setPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->setSize({200, 1, 200});
    }
    // Throws for an unknown id. The record stays owned by the tables.
    const WeaponInfo* Record(const char* id) { return GameDataManager::WeaponInfos.at(id).get(); }
};

TEST_F(ProjectileTest, ALauncherShotCarriesTheWeaponAndBlowsUpAtItsFirstContact) {
    Player("1027");
    // A wall 30 wide and high, so the arc of the shot cannot miss it.
    Target({0, 1.6f, 12}, {30, 30, 0.5f});
    Frames(30);
    ArmControllerScript* arm = Arm();
    GameObject* shell = arm->FireOnce();
    ASSERT_NE(shell, nullptr);
    // Turns false once the shell is destroyed; the raw pointer may be used only while it is true.
    Ref<GameObject> handle(shell);
    auto* script = shell->GetComponent<ProjectileScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->WeaponInfo, player_->weaponInfo);
    EXPECT_EQ(arm->currentAmmo, arm->ammo - 1);
    Frames(3);
    ASSERT_TRUE(handle);
    EXPECT_GT(shell->transform()->position().z, 0.5f);  // on its way
    // At most two seconds, ending as soon as the shell is gone.
    for (int i = 0; i < 120 && handle; ++i) Frames(1);
    EXPECT_FALSE(handle);  // removed at the wall, 12 m out
}

TEST_F(ProjectileTest, TheNoseFollowsTheFlightPath) {
    GameObject* shell =
        Launch("Weapons/Projectiles/LauncherGrenade", {0, 5, 0}, Quat::Euler(-20, 0, 0), Record("1027"));
    Frames(40);  // climbing, then falling under gravity
    auto* body = shell->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    const Vector3 v = body->velocity();
    // The direction of a nearly resting body means little, so require real speed before comparing
    // angles.
    ASSERT_GT(Vec3::Magnitude(v), 1.f);
    EXPECT_LT(Vec3::Angle(shell->transform()->forward(), v), 2.f);
}

TEST_F(ProjectileTest, AnArrowSticksWhereItHitsUntilItsDespawnTime) {
    Target({0, 1.6f, 8}, {10, 10, 0.5f});
    // Taken before the launch, so the measured lifetime includes the flight and not just the time
    // in the wall.
    const float start = Time::time();
    GameObject* arrow = Launch("Weapons/Projectiles/Arrow", {0, 1.6f, 0}, Quat::identity, Record("1015"));
    Ref<GameObject> handle(arrow);
    auto* script = arrow->GetComponent<ProjectileScript>();
    for (int i = 0; i < 120 && script->explosions == 0; ++i) Frames(1);
    ASSERT_EQ(script->explosions, 1);
    // A kinematic body is no longer moved by gravity, which keeps the arrow at the point of
    // impact.
    EXPECT_TRUE(arrow->GetComponent<Rigidbody>()->isKinematic());
    const Vector3 stuckAt = arrow->transform()->position();
    Frames(30);
    ASSERT_TRUE(handle);
    EXPECT_LT(Vec3::Distance(arrow->transform()->position(), stuckAt), 1e-3f);
    const float despawnTime = script->despawnTime;  // the script goes with the arrow
    while (handle && Time::time() - start < despawnTime + 1.f) Frames(10);
    EXPECT_FALSE(handle);
    // The loop looks every 10 frames, about 0.17 s, so the tolerance of 0.2 s covers one late
    // look.
    EXPECT_NEAR(Time::time() - start, despawnTime, 0.2f);
}

TEST_F(ProjectileTest, AGrenadeGoesOffOnItsFuseHoweverOftenItBounces) {
    Floor();
    GameObject* g =
        Launch("Weapons/Projectiles/HandGrenade", {0, 1.5f, 0}, Quat::Euler(-30, 0, 0), Record("1053"));
    Ref<GameObject> handle(g);
    auto* script = g->GetComponent<GrenadeScript>();
    // The force differs within a range, so its bounds are checked instead of one value.
    EXPECT_GE(script->throwForce, script->minimumForce);
    EXPECT_LE(script->throwForce, script->maximumForce);
    const float start = Time::time();
    while (handle && Time::time() - start < script->grenadeTimer - 0.1f) Frames(1);
    ASSERT_TRUE(handle);
    EXPECT_GE(script->bounces, 1);  // it landed on the floor before the fuse ran out
    EXPECT_FALSE(script->exploded);
    // 12 frames are 0.2 s and cover the last 0.1 s of the fuse, at which the loop above stopped.
    Frames(12);
    EXPECT_FALSE(handle);
}

TEST_F(ProjectileTest, AThrownTemporaryGrenadeHandsBackTheSlotAtTheThrow) {
    // Counts from before the player exists, so an event raised too early, while the grenade is
    // merely held, shows up as well.
    EventCount recover(Texts::EventRecoverLastSelectSlotOnTemp);
    // Marks the weapon as temporary before it is loaded; the throw is then what gives the slot
    // back.
    world_->IsUseTempWeapon = true;
    Player("1053");
    Frames(30);
    ArmControllerScript* arm = Arm();
    const int rounds = arm->currentAmmo;
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);  // hold the grenade ready
    Frames(20);
    EXPECT_TRUE(arm->isGrenadeHolding);
    EXPECT_EQ(recover.count, 0);
    EventDispatcher::TriggerEvent(Texts::EventOnFireUpStay);  // let go: the throw animation throws
    bool thrown = false;
    // The throw is triggered by the animation some frames after the release, so wait for it, but
    // no longer than a second.
    for (int i = 0; i < 60 && !thrown; ++i) {
        Frames(1);
        thrown = recover.count > 0;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(arm->currentAmmo, rounds);  // a throw takes no round
    std::vector<GameObject*> roots;
    // The thrown grenade is not returned to the caller, so it is looked up through the scene's
    // root objects.
    Scene::Current()->GetRootObjects(roots);
    std::vector<GrenadeScript*> grenades;
    for (GameObject* root : roots) root->GetComponentsInChildren(grenades);
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_EQ(grenades[0]->WeaponInfo, player_->weaponInfo);
}
