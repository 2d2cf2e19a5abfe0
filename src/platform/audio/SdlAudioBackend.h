#pragma once
// Playback through SDL_mixer: one mixer channel per voice. Clips are
// converted to the device's rate and channel count on first play and kept
// with the clip.
#include <memory>
#include <vector>
#include "platform/audio/MixHeadroom.h"

#include "platform/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null (and a log line) when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(int voices = 32);
    ~SdlAudioBackend() override;

    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPaused(bool paused) override;
    bool realDevice() const override { return true; }

private:
    SdlAudioBackend() = default;
    bool Owns(AudioVoice voice) const;
    void* ChunkFor(const AudioClip& clip);
    // Frees the headroom of voices that have ended since the last look.
    void ReleaseEnded();

    int frequency_ = 44100;
    int channels_ = 2;
    bool paused_ = false;
    std::vector<std::uint32_t> generations_;
    std::vector<float> peaks_;  // of the clip each voice plays
    MixHeadroom headroom_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

}  // namespace engine
