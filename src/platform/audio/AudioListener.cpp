/*
 * Tracks enabled listeners in one shared list and answers where sound is heard from. The global
 * pause flag is kept here and passed on to the current backend.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"

namespace engine {

void AudioListener::setPause(bool paused) {
    // The flag is stored as well as forwarded, because AudioSystem reads it when it installs a
    // backend.
    paused_ = paused;
    AudioBackend::Current().SetPaused(paused);
}

AudioListener::~AudioListener() {
    // Erasing again here leaves no dangling pointer in the shared list.
    std::erase(all_, this);
}
void AudioListener::OnEnable() {
    // The search keeps a listener from being listed twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(all_, this);
}

bool AudioListener::ListenerPosition(Vector3& out) {
    // The listener enabled earliest wins; `out` is left untouched when the result is false.
    if (!all_.empty()) {
        out = all_.front()->transform()->position();
        return true;
    }
    if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
        out = cam->transform()->position();
        return true;
    }
    return false;
}

}  // namespace engine
