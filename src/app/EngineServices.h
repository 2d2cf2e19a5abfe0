#pragma once
// Installs the engine's services into an Engine, in the order the frame loop
// needs them (input first, render last), and keeps them alive while it runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace engine {
class Engine;
}

class EngineServices {
public:
    // Registers every engine component type (idempotent).
    static void RegisterComponents();

    EngineServices(engine::Engine& engine, const GameOptions& options);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    bool windowed() const { return windowed_; }
    // Saves the last drawn frame; false (and logged) when nothing is drawn.
    bool Screenshot(const std::string& path) const;
    // The last drawn frame, RGBA8, top row first; false when nothing is drawn (headless).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    struct Systems;
    std::unique_ptr<Systems> systems_;
    bool windowed_ = false;
};
