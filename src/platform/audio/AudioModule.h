#pragma once
// The audio module: component registration for prefabs and its system.
#include <memory>

#include "platform/audio/AudioSystem.h"

namespace engine {

// Registers AudioSource and AudioListener (idempotent).
void RegisterAudioComponents();
// Opens the audio device (or the null backend) for the engine; keep it alive while the engine runs.
std::unique_ptr<AudioSystem> InstallAudio(Engine& engine, const AudioOptions& options);

}  // namespace engine
