/*
 * Hands the two component types of the animation module to ComponentRegistry in one call, Animator
 * first.
 */
#include "platform/animation/AnimationModule.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Animation>();
}

}  // namespace engine
