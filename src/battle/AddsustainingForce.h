#pragma once
// Pushes its rigid body with a constant force every physics step (a balloon's lift and steering).
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {
class Rigidbody;
}

class AddsustainingForce final : public engine::Component {
    PM_COMPONENT(AddsustainingForce)
public:
    engine::Vector3 Force{0, 0, 0};

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
};
