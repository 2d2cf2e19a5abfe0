#pragma once
// Plays clips from an object: one main clip (Play, Stop, loop) plus any
// number of overlapping one-shots. isPlaying covers both. Sources are heard
// at full volume (2D) unless spatial, in which case the volume falls off as
// minDistance / distance from the listener.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
    PM_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = false;
    bool loop = false;
    bool mute = false;
    bool spatial = false;
    float minDistance = 1.f;

    float volume() const { return volume_; }
    void setVolume(float v);
    // Loads `clip` from a sound resource path ("Sounds/gunshot").
    void SetClipPath(const std::string& path);

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    bool isPlaying() const;

    // A one-shot heard from `position` (attenuated by the distance to the listener).
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                float volume = 1.f);
    // The gain of a sound at `position`: 1 within minDistance of the listener, else minDistance / distance.
    static float DistanceGain(const Vector3& position, float minDistance);

    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale) const;
    void PruneOneShots();

    float volume_ = 1.f;
    std::string clipPath_;
    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
    // One-shot clips stay alive while they play.
    std::vector<std::shared_ptr<const AudioClip>> oneShotClips_;
};

}  // namespace engine
