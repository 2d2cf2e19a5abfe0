#pragma once
// A short roll jitter of a camera on every "EventShakeCamera" (each shot), and a harder one that
// also pitches the view on "EventShakeCameraHard" (a blast, a gate hit). The roll is left where the
// jitter ends; the player's camera smoothing brings it back.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

class EasyCameraShaker : public engine::Component {
    PM_COMPONENT(EasyCameraShaker)
public:
    engine::Ref<engine::Camera> Camera;  // the camera to shake; this object's own when none is set
    float ShakeDuration = 0.2f;
    bool isShaking = false;
    float shakeEnterTime = 0.f;
    float shakeSymbol = 1.f;

    // Starts (or restarts) the jitter.
    void OnShakeCamera();
    // Starts a jitter kHardStrength times as wide, for twice the duration.
    void OnShakeCameraHard();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Transform* Target() const;
    float strength_ = 1.f;  // of the jitter in progress
    float duration_ = 0.f;
};
