#pragma once
// Staggered activation: when enabled, hides each object and shows it again
// after its own delay.
#include <vector>

#include "platform/core/Component.h"

class DelayActive : public engine::Component {
    PM_COMPONENT(DelayActive)
public:
    std::vector<engine::Ref<engine::GameObject>> Gos;
    std::vector<float> Delays;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
};
