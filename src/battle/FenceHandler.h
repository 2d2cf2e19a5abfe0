#pragma once
// The standing fence: it turns the fence mode on when it starts and ends it
// after its life; any "EventOnExitFence" takes it down.
#include "platform/core/Component.h"

class FenceHandler final : public engine::Component {
    PM_COMPONENT(FenceHandler)
public:
    float Life = 10.f;
    float startTime = 0.f;
    bool isDead = false;

    void OnExitFence();
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
