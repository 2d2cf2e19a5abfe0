#pragma once
// Balance state of an active ragdoll: whether the body stands, how fast its mass
// moves away from where the animation holds it, and the speed past which it has
// lost its balance. The ActiveRagdoll on the same object (or a parent) updates it
// every fixed step.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Balancer final : public Component {
    PM_COMPONENT(Balancer)
public:
    // Set false by whoever knocks the body over; the balancer sets it true again
    // once the connected body has matched its animation, below the threshold,
    // for `standDelay` seconds.
    bool isStanding = true;
    float threshold = 1.5f;   // metres per second
    float standDelay = 0.3f;  // seconds

    // Velocity of the ragdoll's centre of mass relative to the animated one.
    const Vector3& balanceVelocity() const { return balanceVelocity_; }
    float balanceSpeed() const { return Vec3::Magnitude(balanceVelocity_); }
    bool lostBalance() const { return balanceSpeed() > threshold; }

    // Called by the ragdoll each fixed step.
    void Evaluate(const Vector3& balanceVelocity, bool connected, bool ragdolled, float dt);

    void Reflect(Reflector& r) override;

private:
    Vector3 balanceVelocity_{0, 0, 0};
    float steadyTime_ = 0;
};

}  // namespace engine
