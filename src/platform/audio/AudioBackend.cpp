/*
 * Holds the process-wide backend pointer without owning it; whoever installs a backend must clear
 * it before destroying it.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace engine {

namespace {
AudioBackend* g_current = nullptr;
}

AudioBackend& AudioBackend::Current() {
    static NullAudioBackend fallback;
    return g_current ? *g_current : fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_current = backend;
}

}  // namespace engine
