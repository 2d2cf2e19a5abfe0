/*
 * Maps the flow's pause switch onto the engine's global audio listener.
 */
#include "ui/flow/ListenerAudio.h"

#include "platform/audio/AudioListener.h"

void ListenerAudio::PauseAll(bool paused) {
    engine::AudioListener::setPause(paused);
}
