#pragma once
// A short roll jitter of a camera on every "EventShakeCamera" (each shot). The
// roll is left where the jitter ends; the player's camera smoothing brings it back.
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

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Transform* Target() const;
};
