#pragma once
// Clips the drawing and the pointer hits of everything below it to its
// rectangle (scroll view ports, masked panels).
#include "platform/core/Component.h"

namespace engine {

class RectMask2D final : public Component {
    PM_COMPONENT(RectMask2D)
};

}  // namespace engine
