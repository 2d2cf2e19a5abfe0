/*
 * Puts its element at a new random point around the local origin each frame after a shake event,
 * and back on the origin once ShakeDuration has passed.
 */
#include "player/EasyUIShaker.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"

using namespace engine;

void EasyUIShaker::Awake() {
    EventDispatcher::AddEventListener(Texts::EventShakeUI, this, &EasyUIShaker::OnShakeUI);
}

void EasyUIShaker::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShakeUI, this, &EasyUIShaker::OnShakeUI);
}

void EasyUIShaker::OnShakeUI() {
    isShaking = true;
    shakeEnterTime = Time::time();
}

void EasyUIShaker::Update() {
    if (!isShaking) return;
    // Each offset replaces the last one, so they do not add up: at ShakeLevel 10 the element stays
    // within 10 units of its origin.
    transform()->setLocalPosition(Random::insideUnitSphere() * ShakeLevel);
    if (Time::time() - shakeEnterTime >= ShakeDuration) {
        isShaking = false;
        transform()->setLocalPosition(Vec3::zero);
    }
}

void EasyUIShaker::Reflect(Reflector& r) {
    r.Field("ShakeDuration", ShakeDuration);
    r.Field("ShakeLevel", ShakeLevel);
    r.Field("isShaking", isShaking);
    r.Field("shakeEnterTime", shakeEnterTime);
}
