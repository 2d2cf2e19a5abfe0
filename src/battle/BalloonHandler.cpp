/*
 * Runs a balloon from drop-in to pop or escape. Init takes the carrier, then a tween lowers the
 * balloon and sets inited, which lets Update start steering through the AddsustainingForce
 * component. LateUpdate keeps the carrier at the balloon's position the whole time, drop-in
 * included. The end comes either from OnTakeDamage, when the balloon's own health runs out, or
 * from Release, when Update finds the carrier dead; isDied and isActorDied make each happen once.
 */
#include "battle/BalloonHandler.h"

#include <stdexcept>

#include "battle/Actor.h"
#include "battle/ActorRagdoll.h"
#include "battle/AddsustainingForce.h"
#include "battle/DefenseGate.h"
#include "battle/GameWorld.h"
#include "battle/IKSolver.h"
#include "data/ActorInfo.h"
#include "data/DamageMessage.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

using engine::Vector3;

// Defined here, where IKSolver is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
BalloonHandler::BalloonHandler() = default;
BalloonHandler::~BalloonHandler() = default;

// Both checks come before the first change, so a throw leaves carrier and balloon as they were.
void BalloonHandler::Init(Actor* actor) {
    if (!actor) throw std::invalid_argument("BalloonHandler::Init without a carrier");
    auto* ragdollLink = actor->gameObject()->GetComponentInChildren<ActorRagdoll>(true);
    if (!ragdollLink) throw std::invalid_argument("a balloon carrier needs a ragdoll component");
    bindActor = actor;
    ragdollLink->IsCheckGround = false;
    auto* animator = actor->gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (animator) animator->SetControllerPath(kFlyController);

    engine::Transform* t = transform();
    t->setPosition(t->position() + engine::Vec3::up * engine::Random::Range(6.f, 9.f));
    CarrierIKSolver = std::make_unique<IKSolver>(animator, engine::AvatarIKGoal::LeftHand);
    CarrierIKSolver->SetIKWeight(1.f);
    // The balloon starts with the carrier's health but counts it down separately.
    currentHP = actor->health;
    if (actor->IsBoss()) t->setLocalScale(t->localScale() * 2.f);

    if (!ForceHandler) ForceHandler = gameObject()->GetComponent<AddsustainingForce>();
    if (ForceHandler) initialForce = ForceHandler->Force;
    // Kinematic during the drop-in, so that forces and gravity do not fight the tween.
    SetKinematic(true);
    // The hover height must be stored before the next line lifts the balloon a further 5 to 15
    // units, as the tween brings it back down to spawnPos.y.
    spawnPos = t->position();
    t->setPosition(t->position() + engine::Vec3::up * (10.f + engine::Random::Range(-5.f, 5.f)));
    if (t->childCount() > 0) {
        engine::Transform* look = t->GetChild(0);
        randomAngle = look->localEulerAngles();
        // The random turn is kept in randomAngle because the pop effect is spawned with the same
        // rotation.
        randomAngle.y = engine::Random::Range(0.f, 360.f);
        look->setLocalEulerAngles(randomAngle);
    }
    // The callback holds a Ref, not a bare pointer, because the balloon can be shot down before
    // the tween ends.
    engine::Ref<BalloonHandler> self(this);
    engine::Tweens::MoveY(t, spawnPos.y, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        BalloonHandler* b = self.get();
        if (!b) return;
        b->SetKinematic(false);
        b->inited = true;
    });
}

void BalloonHandler::SetKinematic(bool kinematic) {
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->setIsKinematic(kinematic);
}

bool BalloonHandler::CarrierAlive() const {
    const Actor* a = bindActor.get();
    return a && a->IsAliving();
}

void BalloonHandler::Update() {
    if (!inited) return;
    if (!CarrierAlive()) {
        if (!isActorDied) {
            isActorDied = true;
            Release();
        }
        return;
    }
    Steer();
}

// Relies on Update having checked that the carrier is alive. The pull is added to initialForce on
// each frame: with Speed 2 and a steady direction, three frames add 6. Without a gate the target
// lies straight above the balloon.
void BalloonHandler::Steer() {
    if (!ForceHandler) return;
    const Vector3 at = transform()->position();
    const Vector3 gate = DefenseGate::self ? DefenseGate::self->transform()->position() : at;
    const Vector3 target = gate + engine::Vec3::up * 5.f;
    const float pull = bindActor->Info ? bindActor->Info->Speed : 0.f;
    initialForce += engine::Vec3::Normalized(target - at) * pull;
    ForceHandler->Force = initialForce;
    const float now = engine::Time::time();
    if (now - lastChangeForceTime >= changeForceInterval) {
        lastChangeForceTime = now;
        // A gust for this step only; the next frame's steering resets the force.
        ForceHandler->Force += engine::Vec3::up * engine::Random::Range(-20.f, 20.f);
    }
}

void BalloonHandler::Release() {
    // As a trigger the balloon no longer bumps into anything on its way up.
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->setIsTrigger(true);
    if (ForceHandler) ForceHandler->Force = initialForce + engine::Vec3::up * 50000.f;
    engine::Object::Destroy(gameObject(), 1.f);
}

// Runs after Update, so the hand target and the carrier use this frame's balloon position.
void BalloonHandler::LateUpdate() {
    if (!CarrierAlive()) return;
    engine::Transform* t = transform();
    if (CarrierIKSolver) {
        CarrierIKSolver->SetIKPosition(t->position() + engine::Vec3::up * 3.f);
        CarrierIKSolver->SetIKRotation(t->rotation());
    }
    bindActor->transform()->setPosition(t->position());
}

void BalloonHandler::OnTakeDamage(const WeaponInfo& attacker) {
    currentHP -= attacker.Damage();
    // Health of exactly zero pops the balloon: 30 health is gone after hits of 20 and 10. Later
    // hits only lower currentHP.
    if (currentHP > 0 || isDied) return;
    isDied = true;
    if (CarrierAlive()) bindActor->ForceDeadWithCorpse();
    if (GameWorld::Instance)
        GameWorld::Instance->SpawnEffect(kPopEffect, transform()->position() + engine::Vec3::up * 2.f,
                                         engine::Quat::Euler(randomAngle), 3.f);
    engine::Object::Destroy(gameObject());
}

// A damage message counts as handled even when it carries no weapon.
bool BalloonHandler::OnMessage(std::string_view name, const std::any& arg) {
    if (name != DamageMessage::Name) return false;
    if (const WeaponInfo* attacker = DamageMessage::Read(arg)) OnTakeDamage(*attacker);
    return true;
}

void BalloonHandler::Reflect(engine::Reflector& r) {
    r.Field("bindActor", bindActor);
    r.Field("ForceHandler", ForceHandler);
    r.Field("speed", speed);
    r.Field("changeForceInterval", changeForceInterval);
    r.Field("currentHP", currentHP);
    r.Field("initialForce", initialForce);
    r.Field("inited", inited);
    r.Field("isActorDied", isActorDied);
    r.Field("isDied", isDied);
}
