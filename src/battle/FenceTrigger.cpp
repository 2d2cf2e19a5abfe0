/*
 * Answers the first hit by raising the fence at its anchor, then lets the pickup rise, grow and
 * vanish.
 */
#include "battle/FenceTrigger.h"

#include "battle/GameWorld.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using namespace engine;

void FenceTrigger::OnTakeDamage(const WeaponInfo&) {
    // The object stays for another 0.3 seconds, and further hits in that time must not raise a
    // second fence.
    if (used_) return;
    used_ = true;
    SoundPickup();
    if (!FencePrefab.empty()) {
        if (auto prefab = Resources::LoadPrefab(FencePrefab)) {
            const Vector3 at =
                GameWorld::Instance ? GameWorld::Instance->GetAnchorById(anchorId)->position() : Vec3::zero;
            Instantiate(*prefab, at, Quat::identity);
        }
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        // The body is stopped and taken out of the simulation so that physics does not work
        // against the tween.
        body->setVelocity(Vec3::zero);
        body->setIsKinematic(true);
    }
    Transform* t = transform();
    // Lets the callback notice that the object was destroyed before the sequence ended.
    Ref<GameObject> self(gameObject());
    Tweens::Sequence()
        .Append(Tweens::MoveY(t, t->position().y + 1.5f, 0.3f).SetTarget(gameObject()))
        .Join(Tweens::Scale(t, 3.f, 0.3f).SetEase(Ease::OutBack).SetTarget(gameObject()))
        .AppendCallback([self] {
            if (self) Object::Destroy(self.get());
        })
        .SetTarget(gameObject());
}

void FenceTrigger::Reflect(Reflector& r) {
    r.Field("FencePrefab", FencePrefab);
    r.Field("anchorId", anchorId);
}
