/*
 * Entering the state plays the clip at the main camera, or at the listener when there is no
 * camera; Reflect stores the clip as its name and loads it from that name when reading.
 */
#include "behaviours/PlaySoundScript.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

using namespace engine;

void PlaySoundScript::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (!soundClip) return;
    Vector3 at{0, 0, 0};
    if (Camera* cam = Camera::main())
        at = cam->transform()->position();
    else
        AudioListener::ListenerPosition(at);  // no camera: wherever the listener is
    AudioSource::PlayClipAtPoint(soundClip, at);
}

void PlaySoundScript::Reflect(Reflector& r) {
    std::string path = soundClip ? soundClip->name() : std::string();
    r.Field("soundClip", path);
    // An empty path leaves the current clip in place.
    if (r.reading() && !path.empty()) soundClip = Resources::Load<AudioClip>(path);
}
