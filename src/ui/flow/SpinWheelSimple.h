#pragma once
// A display-only reward wheel: the same slots, skin and idle light pattern as the
// reward wheel, shown as decoration where a spin is offered; it never spins, ticks or pays.
#include "ui/flow/SpinWheel.h"

class SpinWheelSimple final : public SpinWheel {
    PM_COMPONENT(SpinWheelSimple)
public:
    SpinWheelSimple() : SpinWheel(true) {}
};
