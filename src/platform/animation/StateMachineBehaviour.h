#pragma once
// Behaviour attached to an animator-controller state, created by type name for
// each Animator that uses the controller. Its fields come from the state's
// "behaviours" entry through Reflect.
#include <string_view>

#include "platform/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;
class Reflector;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Reflect(Reflector&) {}

    // When the state starts playing (also as the destination of a cross-fade).
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    // Every frame while it plays, after the state machine advanced.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    // When it stops playing (the end of a cross-fade away from it, or a jump).
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

}  // namespace engine
