/*
 * Chooses the backend, makes it the current one and ties it to the engine.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, const AudioOptions& options) : engine_(&engine) {
    if (!options.headless) backend_ = SdlAudioBackend::Open();
    // Covers both the headless option and a device that failed to open.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    backend_->SetPaused(AudioListener::pause());
    AudioBackend::SetCurrent(backend_.get());
    engine_->AddSystem(this);
}

AudioSystem::~AudioSystem() {
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    // Withdraw the backend only while it is still the current one, so that a later replacement
    // stays installed.
    if (&AudioBackend::Current() == backend_.get()) AudioBackend::SetCurrent(nullptr);
}

}  // namespace engine
