/*
 * Nudges a camera by a small random roll each frame while a shake runs, flipping the sign every
 * time so that the steps largely cancel out. The two event handlers only record the start time,
 * strength and duration; Update reads them, turns the camera and ends the shake. Both handlers
 * write the same state, so a new hard shake replaces whatever is running.
 */
#include "player/EasyCameraShaker.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
constexpr float kMaxRollStep = 0.2f;  // degrees per frame
constexpr float kHardStrength = 7.f;
}  // namespace

void EasyCameraShaker::Awake() {
    EventDispatcher::AddEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::OnShakeCamera);
    EventDispatcher::AddEventListener(Texts::EventShakeCameraHard, this,
                                      &EasyCameraShaker::OnShakeCameraHard);
}

void EasyCameraShaker::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::OnShakeCamera);
    EventDispatcher::RemoveEventListener(Texts::EventShakeCameraHard, this,
                                         &EasyCameraShaker::OnShakeCameraHard);
}

void EasyCameraShaker::OnShakeCamera() {
    // A shot during a hard shake leaves it as it is.
    if (isShaking && strength_ > 1.f && Time::time() - shakeEnterTime < duration_) return;
    isShaking = true;
    shakeEnterTime = Time::time();
    strength_ = 1.f;
    duration_ = ShakeDuration;
}

void EasyCameraShaker::OnShakeCameraHard() {
    isShaking = true;
    shakeEnterTime = Time::time();
    strength_ = kHardStrength;
    duration_ = ShakeDuration * 2.f;
}

Transform* EasyCameraShaker::Target() const {
    if (engine::Camera* cam = Camera.get()) return cam->transform();
    return transform();
}

void EasyCameraShaker::Update() {
    if (!isShaking) return;
    Transform* t = Target();
    Vector3 euler = t->localEulerAngles();
    euler.z += shakeSymbol * Random::Range(0.f, kMaxRollStep) * strength_;
    // Pitch gets half the range of the roll: at strength 7 one frame rolls by up to 7 * 0.2 = 1.4
    // degrees and pitches by up to 0.7.
    if (strength_ > 1.f) euler.x += shakeSymbol * Random::Range(0.f, kMaxRollStep) * strength_ * 0.5f;
    t->setLocalEulerAngles(euler);
    shakeSymbol = -shakeSymbol;
    // duration_ starts at 0, so the larger of the two still gives a full ShakeDuration when
    // isShaking was set through Reflect and no handler ran.
    if (Time::time() - shakeEnterTime >= std::max(duration_, ShakeDuration)) isShaking = false;
}

void EasyCameraShaker::Reflect(Reflector& r) {
    r.Field("Camera", Camera);
    r.Field("ShakeDuration", ShakeDuration);
    r.Field("isShaking", isShaking);
    r.Field("shakeEnterTime", shakeEnterTime);
    r.Field("shakeSymbol", shakeSymbol);
}
