/*
 * Times how long a connected body stays balanced on its animation, and marks it standing after
 * enough unbroken time.
 */
#include "platform/physics/Balancer.h"

#include "platform/core/Reflector.h"

namespace engine {

void Balancer::Evaluate(const Vector3& balanceVelocity, bool connected, bool ragdolled, float dt) {
    balanceVelocity_ = balanceVelocity;
    // lostBalance() reads the velocity stored above, so that store comes first.
    if (!connected || ragdolled || lostBalance()) {
        steadyTime_ = 0;
        return;
    }
    steadyTime_ += dt;
    if (steadyTime_ >= standDelay) isStanding = true;
}

void Balancer::Reflect(Reflector& r) {
    r.Field("isStanding", isStanding);
    r.Field("threshold", threshold);
    r.Field("standDelay", standDelay);
}

}  // namespace engine
