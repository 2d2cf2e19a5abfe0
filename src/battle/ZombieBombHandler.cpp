/*
 * Init parents the bomb to its carrier, and Update then polls that carrier until it is gone or no
 * longer alive, when it sets off one explosion and deactivates the object.
 */
#include "battle/ZombieBombHandler.h"

#include "battle/Actor.h"
#include "battle/Explosion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

void ZombieBombHandler::Init(Actor* actor) {
    bindActor = actor;
    engine::Transform* t = transform();
    if (actor) {
        engine::Transform* chest = actor->HipsTransform.get();
        t->SetParent(chest ? chest : actor->transform(), false);
        t->setLocalPosition(engine::Vec3::zero);
        t->setLocalRotation(engine::Quat::identity);
        if (actor->IsBoss()) t->setLocalScale(t->localScale() * 2.f);
    }
    inited = true;
}

void ZombieBombHandler::Update() {
    if (!inited || isActorDied) return;
    // A null reference counts as dead too, so a bomb whose Init was given no actor goes off on its
    // first Update.
    const Actor* a = bindActor.get();
    if (a && a->IsAliving()) return;
    // However the carrier died (shot, at the gate, in a killing volume), the bomb goes off.
    isActorDied = true;
    Explosion::DoRecordExplosion(kBlastRecord, transform()->position());
    gameObject()->SetActive(false);
}

void ZombieBombHandler::Reflect(engine::Reflector& r) {
    r.Field("bindActor", bindActor);
    r.Field("inited", inited);
    r.Field("isActorDied", isActorDied);
}
