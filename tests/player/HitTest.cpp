/*
 * Fires weapons at real enemy, barrel and grenade prefabs and checks the damage that results. Each
 * test lays a floor, spawns its targets and runs frames until they have settled, then takes health
 * readings just before the hit. ShootAt aims and fires directly, without the fire events. Damage
 * is compared with the Attack value in the weapon data, so changes to that data do not break the
 * sums.
 */
#include "PlayerTestSupport.h"
#include "battle/Actor.h"
#include "battle/ActorState.h"
#include "battle/BodyPart.h"
#include "battle/ExplosiveBarrelScript.h"
#include "common/Texts.h"
#include "data/ActorInfo.h"
#include "data/WeaponInfo.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/GrenadeScript.h"

using namespace engine;

// Hits on the game's own enemy models.
class HitTest : public PlayerFixture {
protected:
    void Floor() {
        auto* floor = GameObject::Create("Floor");
        floor->setLayer(GameHelper::GroundLayer);
        // The box is 1 thick, so a centre at -0.5 puts its top surface at y = 0, where the targets
        // stand.
        floor->transform()->setPosition({0, -0.5f, 10});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
    }
    Actor* Enemy(const Vector3& at) {
        // Turned 180 degrees so that the enemy faces back toward the player.
        auto prefab = Resources::LoadPrefab("Avatars/Zombie_Walker");
        GameObject* go = Instantiate(*prefab, at, Quat::Euler(0, 180, 0));
        auto* actor = go->GetComponent<Actor>();
        for (const auto& [id, info] : GameDataManager::ActorInfos)
            if (info.Prefab == "Zombie_Walker") actor->Info = &info;
        actor->Init();
        // Set after Init, so that Init cannot put the normal values back.
        actor->health = actor->headHealth = 1e6;  // it must live through the test
        return actor;
    }
    // Points the weapon at `target` and fires one shot.
    void ShootAt(const Vector3& target) {
        ArmControllerScript* arm = Arm();
        Transform* model = player_->CurrentAvatar->transform();
        // Turning the model shifts the muzzle, which changes the direction needed, so aiming is
        // repeated; each pass starts from the new muzzle position and leaves a smaller error.
        for (int i = 0; i < 3; ++i) {  // the muzzle moves as the model turns
            const Vector3 muzzle = arm->bulletSpawnPoint->transform()->position();
            model->setRotation(Quat::LookRotation(target - muzzle));
        }
        // The model has just been turned by hand, so physics is brought up to date before the ray
        // is cast.
        Physics::SyncTransforms();
        arm->FireOnce();
    }
};

TEST_F(HitTest, AHeadShotCostsHeadHealthAndABodyShotDoesNot) {
    Floor();
    Player("1024");  // the sniper rifle: one ray per shot
    Actor* z = Enemy({0, 0, 14});
    Frames(200);  // risen from the ground
    // A known state keeps the enemy from walking off between aiming and the hit.
    z->ToState(ActorState::Idle);
    Frames(5);
    const double attack = player_->weaponInfo->Attack;
    const double health = z->Health(), head = z->HeadHealth();
    ShootAt(z->FireBaseTransform->position());
    // A head hit counts twice: with an attack of 50, both health and head health would drop by 50.
    // The hips shot below takes 50 from health alone.
    EXPECT_NEAR(health - z->Health(), attack, 1e-6);
    EXPECT_NEAR(head - z->HeadHealth(), attack, 1e-6);
    Frames(2);
    // Fresh readings separate the second shot from the first.
    const double health2 = z->Health(), head2 = z->HeadHealth();
    ShootAt(GameHelper::GetTransformByName(z->transform(), "Hips_jnt")->position());
    EXPECT_NEAR(health2 - z->Health(), attack, 1e-6);
    EXPECT_DOUBLE_EQ(z->HeadHealth(), head2);
}

TEST_F(HitTest, AShotOnABarrelSetsItOff) {
    Floor();
    Player("1024");
    auto prefab = Resources::LoadPrefab("Props/Prop_04");
    GameObject* go = Instantiate(*prefab, {0, 0, 14}, Quat::identity);
    auto* barrel = go->GetComponent<ExplosiveBarrelScript>();
    // A kinematic body is not moved by forces, so the barrel stays put while the weapon is drawn.
    go->GetComponent<Rigidbody>()->setIsKinematic(true);
    Frames(60);  // the weapon is drawn and ready
    const Collider* body = go->GetComponentInChildren<Collider>();
    ASSERT_NE(body, nullptr);
    // Aims at the collider's centre because the object's origin may lie at its base.
    ShootAt(body->worldCenter());
    EXPECT_TRUE(barrel->explode);
}

TEST_F(HitTest, AGrenadeBlastReachesTheEnemiesInItsRadiusOnly) {
    Floor();
    Actor* near = Enemy({2, 0, 10});
    Actor* far = Enemy({-12, 0, 10});
    Frames(200);
    near->ToState(ActorState::Idle);
    far->ToState(ActorState::Idle);
    const WeaponInfo* record = GameDataManager::WeaponInfos.at("1053").get();
    // The enemies stand 2 and 12 m to the sides of the blast. These checks stop the test if the
    // radius no longer falls between the two.
    ASSERT_GT(record->ExplodeRadius, 2.f);
    ASSERT_LT(record->ExplodeRadius, 12.f);
    auto prefab = Resources::LoadPrefab("Weapons/Projectiles/HandGrenade");
    GameObject* g = Instantiate(*prefab, {0, 0.3f, 10}, Quat::identity);
    auto* grenade = g->GetComponent<GrenadeScript>();
    grenade->WeaponInfo = record;
    grenade->throwForce = 0;  // dropped where it stands
    const double nearHealth = near->Health(), farHealth = far->Health();
    // Runs the fuse out plus ten spare frames: a 3 s timer would give 190.
    Frames(static_cast<int>(grenade->grenadeTimer * 60) + 10);
    // An enemy has several colliders, and damage per collider would take a multiple of Attack.
    EXPECT_NEAR(nearHealth - near->Health(), record->Attack, 1e-6);  // once, whatever its parts in range
    EXPECT_DOUBLE_EQ(far->Health(), farHealth);
    EXPECT_EQ(near->currentState(), ActorState::Faint);
}
