#pragma once
// Plays clips on voices. Sources and one-shots go through the current backend:
// the SDL_mixer one when the audio system has a device, else the null one.
#include <cstdint>

namespace engine {

class AudioClip;

// Identifies one playback; reads as not playing once it ended or its voice was reused.
struct AudioVoice {
    std::int32_t channel = -1;
    std::uint32_t generation = 0;
    bool valid() const { return channel >= 0; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // An invalid voice when nothing can play (no free voice, empty clip).
    virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // The global pause: every voice holds where it is.
    virtual void SetPaused(bool paused) = 0;
    virtual bool realDevice() const = 0;

    // The backend sources use; never null (a null backend stands in).
    static AudioBackend& Current();
    // The audio system installs its backend here and clears it (nullptr) when it goes.
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine
