#pragma once
// An audio backend that records what is played (clip name, volume, loop) and plays nothing;
// installed as the current backend while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

class RecordingAudioBackend final : public engine::AudioBackend {
public:
    RecordingAudioBackend() { engine::AudioBackend::SetCurrent(this); }
    ~RecordingAudioBackend() override { engine::AudioBackend::SetCurrent(nullptr); }
    RecordingAudioBackend(const RecordingAudioBackend&) = delete;
    RecordingAudioBackend& operator=(const RecordingAudioBackend&) = delete;

    engine::AudioVoice Play(const engine::AudioClip& clip, float volume, bool loop) override {
        plays.push_back({clip.name(), volume, loop});
        return {static_cast<std::int32_t>(plays.size()), 1};
    }
    void Stop(engine::AudioVoice) override {}
    bool IsPlaying(engine::AudioVoice) const override { return true; }
    void SetVolume(engine::AudioVoice, float) override {}
    void SetPaused(bool) override {}
    bool realDevice() const override { return false; }

    // How many times the clip at `path` was played.
    int Count(const std::string& path) const {
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const Played& p) { return p.clip == path; }));
    }

    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Played> plays;
};
