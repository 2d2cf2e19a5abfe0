#pragma once
// Destroys its object a fixed lifetime of game time after it starts.
#include "platform/core/Component.h"

class DestroySelf : public engine::Component {
    PM_COMPONENT(DestroySelf)
public:
    float lifeLine = 1.f;  // seconds

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
};
