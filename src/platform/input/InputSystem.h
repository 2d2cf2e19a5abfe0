#pragma once
// Polls the input backends and applies their events at the start of every
// frame. Always carries a scripted backend (automation, tests); the SDL
// backend is added when the program has a window.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

class Engine;
class SdlInputBackend;

class InputSystem final : public EngineSystem {
public:
    // Registers itself with `engine` and resets the input state.
    InputSystem(Engine& engine, bool useSdl);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    ScriptedInput& scripted() { return scripted_; }
    // The input system of the running program (the automation driver injects through it), or null.
    static InputSystem* current() { return current_; }
    void OnBeginFrame() override;
    // Off: the window's pointer, finger and key events are dropped; only scripted
    // input reaches the game (a replay in the window).
    void SetLiveInput(bool on);

private:
    Engine* engine_;
    ScriptedInput scripted_;
    std::vector<std::unique_ptr<InputBackend>> backends_;
    SdlInputBackend* sdl_ = nullptr;
    static inline InputSystem* current_ = nullptr;
};

}  // namespace engine
