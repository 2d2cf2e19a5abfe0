#pragma once
// Turns SDL events into input events: mouse, fingers, keys. It also owns the
// SDL event pump, so it passes window resizes to Screen and a close request
// to the engine. Does nothing until SDL's video subsystem is up.
#include "platform/input/InputBackend.h"

namespace engine {

class SdlInputBackend final : public InputBackend {
public:
    void Poll() override;
    // Off: pointer, finger and key events are dropped (a replay plays its own), while
    // window events and the close request still pass.
    void SetForwardInput(bool on) { forwardInput_ = on; }

private:
    bool forwardInput_ = true;
};

}  // namespace engine
