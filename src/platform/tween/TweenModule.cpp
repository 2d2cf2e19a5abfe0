/*
 * An empty registration step; calling it changes nothing.
 */
#include "platform/tween/TweenModule.h"

namespace engine {

void RegisterTweenComponents() {}

}  // namespace engine
