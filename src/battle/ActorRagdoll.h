#pragma once
// What an enemy asks of the component that binds its active ragdoll to its
// states (ActorRagdollAndIK in the physics folder): going limp on a faint and
// following the ground. The battle reaches it through this base only.
#include "platform/core/Component.h"

class ActorRagdoll : public engine::Component {
public:
    // Ground following of the root; a balloon carrier turns it off.
    bool IsCheckGround = true;

    // Disconnects the ragdoll from the animation and marks the body as fallen.
    virtual void ToPuppet() = 0;
};
