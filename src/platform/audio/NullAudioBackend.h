#pragma once
// Silent playback for headless runs and machines without an audio device.
// A voice "plays" for its clip's length of game time (forever when looping),
// so game logic that waits for a sound to end behaves as with real audio.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice, float) override {}
    void SetPaused(bool paused) override;
    bool realDevice() const override { return false; }

private:
    struct Voice {
        std::uint32_t generation = 0;
        double endsAt = 0;  // game time; only meaningful while not looping
        bool loop = false;
        bool active = false;
    };
    double Now() const;
    std::vector<Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace engine
