#pragma once
// The input module's install function.
#include <memory>

#include "platform/input/InputSystem.h"

namespace engine {

// Input for the engine: SDL events when `useSdl`, scripted events always.
std::unique_ptr<InputSystem> InstallInput(Engine& engine, bool useSdl);

}  // namespace engine
