/*
 * Connects audio to the engine: one call makes both audio components known to the registry, the
 * other builds the system that owns the backend.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<AudioListener>();
}

std::unique_ptr<AudioSystem> InstallAudio(Engine& engine, const AudioOptions& options) {
    return std::make_unique<AudioSystem>(engine, options);
}

}  // namespace engine
