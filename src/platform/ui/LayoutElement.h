#pragma once
// Overrides what layout groups use for this object: a preferred size, a share
// of the spare space, or leaving the object out of the layout altogether.
#include "platform/core/Component.h"

namespace engine {

class LayoutElement final : public Component {
    PM_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.f;  // negative: not set
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;  // weight of the spare space; negative: not set
    float flexibleHeight = -1.f;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
