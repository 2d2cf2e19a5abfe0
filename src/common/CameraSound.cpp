/*
 * Plays a clip at the main camera's position, and stays silent when the path is empty or the clip
 * or camera is missing.
 */
#include "common/CameraSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

using namespace engine;

void CameraSound::Play(std::string_view path) {
    if (path.empty()) return;
    auto clip = Resources::Load<AudioClip>(path);
    Camera* cam = Camera::main();
    if (clip && cam) AudioSource::PlayClipAtPoint(clip, cam->transform()->position());
}
