#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {
// The clip in device format. Freed with the clip; the token tells whether the mixer is still open.
struct DeviceChunk {
    std::weak_ptr<bool> mixer;
    std::vector<Sint16> pcm;
    float peak = 0.f;  // the largest sample, of full scale
    Mix_Chunk* chunk = nullptr;
    ~DeviceChunk() {
        if (!chunk) return;
        // Once the mixer is closed only the chunk structure is left to release. The samples belong
        // to `pcm`, which is destroyed after this body has run.
        if (mixer.expired())
            SDL_free(chunk);
        else
            Mix_FreeChunk(chunk);  // halts any channel still playing it
    }
};

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6, so 90.
int ToMixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no audio: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        spdlog::warn("no audio device: {}", Mix_GetError());
        // The audio subsystem stays up, idle, and goes with the process: quitting it here waits
        // for SDL's device-watch thread to wake from its sleep, about 100 ms of the start-up.
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &backend->channels_);
    backend->generations_.assign(static_cast<size_t>(Mix_AllocateChannels(voices)), 0);
    backend->peaks_.assign(backend->generations_.size(), 0.f);
    backend->headroom_.Resize(backend->generations_.size());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    // Expire the token before closing, so that clips freed later do not call into a closed mixer.
    open_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto* existing = static_cast<DeviceChunk*>(clip.deviceHandle.get());
        existing && !existing->mixer.expired())
        return existing->chunk;
    auto dc = std::make_shared<DeviceChunk>();
    dc->mixer = open_;
    // Linear resampling from the clip's rate; mono goes to every device channel.
    const double step = static_cast<double>(clip.frequency()) / frequency_;
    const auto frames = static_cast<size_t>(clip.sampleCount() / step);
    dc->pcm.resize(frames * static_cast<size_t>(channels_));
    const auto& src = clip.samples();
    for (size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        const float a = src[std::min(j, src.size() - 1)], b = src[std::min(j + 1, src.size() - 1)];
        const float x = std::clamp(a + (b - a) * f, -1.f, 1.f);
        dc->peak = std::max(dc->peak, std::abs(x));
        const auto s = static_cast<Sint16>(x * 32767.f);
        for (int c = 0; c < channels_; ++c)
            dc->pcm[i * static_cast<size_t>(channels_) + static_cast<size_t>(c)] = s;
    }
    dc->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(dc->pcm.data()),
                                  static_cast<Uint32>(dc->pcm.size() * sizeof(Sint16)));
    clip.deviceHandle = dc;
    return dc->chunk;
}

AudioVoice SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.sampleCount() == 0) return {};
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return {};
    ReleaseEnded();
    // Its volume is set at once, within the room the voices already playing leave.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= generations_.size()) return {};  // every voice is busy
    const auto ch = static_cast<size_t>(channel);
    peaks_[ch] = static_cast<const DeviceChunk*>(clip.deviceHandle.get())->peak;
    Mix_Volume(channel, ToMixVolume(headroom_.Admit(ch, peaks_[ch], volume)));
    if (paused_) Mix_Pause(channel);  // a sound started during the global pause waits for it to end
    return {channel, ++generations_[static_cast<size_t>(channel)]};
}

// True only while the channel still belongs to this handle. Stop, IsPlaying and SetVolume all
// check it, so an old handle cannot affect a newer sound on the same channel.
bool SdlAudioBackend::Owns(AudioVoice voice) const {
    return voice.valid() && static_cast<size_t>(voice.channel) < generations_.size() &&
           generations_[static_cast<size_t>(voice.channel)] == voice.generation;
}

void SdlAudioBackend::ReleaseEnded() {
    for (size_t ch = 0; ch < generations_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) headroom_.Release(ch);
}

void SdlAudioBackend::Stop(AudioVoice voice) {
    if (!Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    headroom_.Release(static_cast<size_t>(voice.channel));
}

bool SdlAudioBackend::IsPlaying(AudioVoice voice) const {
    return Owns(voice) && Mix_Playing(voice.channel);
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (!Owns(voice)) return;
    ReleaseEnded();
    const auto ch = static_cast<size_t>(voice.channel);
    Mix_Volume(voice.channel, ToMixVolume(headroom_.Change(ch, peaks_[ch], volume)));
}

void SdlAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
