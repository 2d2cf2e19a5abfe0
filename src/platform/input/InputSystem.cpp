/*
 * Each frame start polls the owned backends first, then the scripted source, and only then calls
 * Input::BeginFrame, so that what the polls queue counts in that same frame.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"

namespace engine {

InputSystem::InputSystem(Engine& engine, bool useSdl) : engine_(&engine) {
    Input::Reset();
    if (useSdl) {
        auto sdl = std::make_unique<SdlInputBackend>();
        sdl_ = sdl.get();
        // `sdl_` only borrows the backend; this list owns it.
        backends_.push_back(std::move(sdl));
    }
    engine_->AddSystem(this);
    current_ = this;
}

InputSystem::~InputSystem() {
    // The engine may already be gone when the program tears down in reverse order.
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    // A newer system may have taken over `current_`; leave that one in place.
    if (current_ == this) current_ = nullptr;
}

void InputSystem::SetLiveInput(bool on) {
    if (sdl_) sdl_->SetForwardInput(on);
}

void InputSystem::OnBeginFrame() {
    for (auto& b : backends_) b->Poll();
    scripted_.Poll();
    Input::BeginFrame();
}

}  // namespace engine
