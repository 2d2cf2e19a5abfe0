/*
 * Builds the input system and hands its ownership to the caller.
 */
#include "platform/input/InputModule.h"

namespace engine {

std::unique_ptr<InputSystem> InstallInput(Engine& engine, bool useSdl) {
    return std::make_unique<InputSystem>(engine, useSdl);
}

}  // namespace engine
