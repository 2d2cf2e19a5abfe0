#pragma once
// A short position jitter of a UI element on "EventShakeUI" (a refused tap).
// The element rests at its local origin, where the jitter leaves it.
#include "platform/core/Component.h"

class EasyUIShaker : public engine::Component {
    PM_COMPONENT(EasyUIShaker)
public:
    float ShakeDuration = 0.2f;
    float ShakeLevel = 10.f;  // canvas units
    bool isShaking = false;
    float shakeEnterTime = 0.f;

    void OnShakeUI();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
