/*
 * Rolls a camera by small random steps of alternating sign for ShakeDuration seconds after each
 * shake event. The event handler only sets the flag and start time; Update does the turning and
 * clears the flag.
 */
#include "player/EasyCameraShaker.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/resources/Reflector.h"

using namespace engine;

namespace {
constexpr float kMaxRollStep = 0.2f;  // degrees per frame
}

void EasyCameraShaker::Awake() {
    EventDispatcher::AddEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::OnShakeCamera);
}

void EasyCameraShaker::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::OnShakeCamera);
}

void EasyCameraShaker::OnShakeCamera() {
    isShaking = true;
    // A new event during a shake moves the start: with 0.2 s, events at 0 and 0.1 s end it at
    // about 0.3 s.
    shakeEnterTime = Time::time();
}

Transform* EasyCameraShaker::Target() const {
    if (engine::Camera* cam = Camera.get()) return cam->transform();
    return transform();
}

void EasyCameraShaker::Update() {
    if (!isShaking) return;
    Transform* t = Target();
    Vector3 euler = t->localEulerAngles();
    // Steps add to the current roll, so +0.15 followed by -0.05 leaves 0.10 degrees.
    euler.z += shakeSymbol * Random::Range(0.f, kMaxRollStep);
    t->setLocalEulerAngles(euler);
    shakeSymbol = -shakeSymbol;
    if (Time::time() - shakeEnterTime >= ShakeDuration) isShaking = false;
}

void EasyCameraShaker::Reflect(Reflector& r) {
    r.Field("Camera", Camera);
    r.Field("ShakeDuration", ShakeDuration);
    r.Field("isShaking", isShaking);
    r.Field("shakeEnterTime", shakeEnterTime);
    r.Field("shakeSymbol", shakeSymbol);
}
