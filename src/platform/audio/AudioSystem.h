#pragma once
// Owns the audio backend for the program's lifetime: SDL_mixer when a device
// opens, the null backend when headless or when no device is there.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

struct AudioOptions {
    bool headless = false;  // true: never open a device
};

class AudioSystem final : public EngineSystem {
public:
    AudioSystem(Engine& engine, const AudioOptions& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *backend_; }
    bool realDevice() const { return backend_->realDevice(); }

private:
    Engine* engine_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
