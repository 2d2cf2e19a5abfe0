#pragma once
// A test behaviour: each press of the primary pointer throws a copy of Bullet
// from the world origin along the world's forward axis.
#include <string>

#include "platform/core/Component.h"

class AddForceTest : public engine::Component {
    PM_COMPONENT(AddForceTest)
public:
    std::string Bullet;  // resource path of the thrown object (it needs a Rigidbody)
    float Factor = 1.f;

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};
