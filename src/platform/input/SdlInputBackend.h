#pragma once
// Turns SDL events into input events: mouse, fingers, keys. It also owns the
// SDL event pump, so it passes window resizes to Screen and a close request
// to the engine. Does nothing until SDL's video subsystem is up.
#include "platform/input/InputBackend.h"

namespace engine {

class SdlInputBackend final : public InputBackend {
public:
    void Poll() override;
};

}  // namespace engine
