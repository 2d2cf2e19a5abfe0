#pragma once
// A sound as mono float PCM. Clips come from synth recipes ("<path>.sound"
// JSON, see SoundSynth.h) rendered once at load.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr const char* kAssetExtension = ".sound";
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& file, std::string_view path);
    // Renders a recipe object; null (and a log line) when it is not one.
    static std::shared_ptr<AudioClip> FromRecipe(const nlohmann::json& recipe, std::string name);

    AudioClip(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }

    // Owned by the audio backend: the clip converted to the device's format.
    mutable std::shared_ptr<void> deviceHandle;

private:
    std::string name_;
    int frequency_;
    std::vector<float> samples_;
};

}  // namespace engine
