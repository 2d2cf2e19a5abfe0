#pragma once
// How a weapon model is held: the speeds at which the camera and the model
// follow the aim, where the model sits in front of the camera and the field of
// view it asks for. Read by the player controller every frame.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class AimScript : public engine::Component {
    PM_COMPONENT(AimScript)
public:
    float aimSpeed = 6.5f;
    float moveSpeed = 15.f;
    // In the camera's axes; the model is held at half of it from the camera.
    engine::Vector3 defaultPosition{0.f, -0.4f, 0.6f};
    float fovSpeed = 15.f;
    float defaultFov = 60.f;

    void Reflect(engine::Reflector& r) override;
};
