#pragma once
// A killing volume: an enemy body part that enters or touches it kills its actor
// on the spot, leaving a corpse and no drop.
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

class Shrink final : public engine::Component {
    PM_COMPONENT(Shrink)
public:
    bool OnMessage(std::string_view name, const std::any& arg) override;

private:
    static void Touch(engine::Collider* other);
};
