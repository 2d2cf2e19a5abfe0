#pragma once
// One rim point of the reward wheel. It "touches" the fixed pointer when the turning
// wheel carries it across the pointer's angle; the wheel checks that every frame.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class PointCollider : public engine::Component {
    PM_COMPONENT(PointCollider)
public:
    engine::Ref<engine::Image> pointSprite;
    // Offset from its slot's centre, degrees (the slot's own angle is added by the wheel).
    float angleOffset = 0.f;
    // Half the angular width of the point's contact area, degrees.
    float contactHalfAngle = 3.f;

    bool touching = false;
    bool lit = false;
    void SetLit(bool on, const std::string& offSprite, const std::string& onSprite);

    void Reflect(engine::Reflector& r) override;
};
