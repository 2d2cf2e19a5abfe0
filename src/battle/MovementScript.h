#pragma once
// Idle motion of a model part: a spin at a speed drawn once, and a back-and-forth
// slide along one axis.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class MovementScript final : public engine::Component {
    PM_COMPONENT(MovementScript)
public:
    bool rotateX = false, rotateY = false, rotateZ = false;
    bool X = false, Y = false, Z = false;
    engine::Vector3 rotVal{0, 0, 0};  // x..y: range of the spin speed, degrees per second
    float moveXVal = 0.f, moveYVal = 0.f, moveZVal = 0.f;
    float moveTime = 1.f;  // seconds per leg of the slide
    float rot = 0.f;
    bool dontDestroy = false;

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void Update() override;
};
