#pragma once
// Reads the primary pointer (a finger, or the mouse on a desktop) while a level
// is played and feeds its drags to the player controller as aim deltas. Outside
// play it does nothing and keeps its drag memory, so a drag held across a pause
// goes on from where it was.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class TouchAim : public engine::Component {
    PM_COMPONENT(TouchAim)
public:
    bool _previousMouseDown = false;
    engine::Vector2 _previousMousePosition{0, 0};

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};
