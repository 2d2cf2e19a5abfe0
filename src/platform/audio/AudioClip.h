#pragma once
// A sound as mono float PCM. Clips come from synth recipes ("<path>.sound"
// JSON, see SoundSynth.h) rendered once at load.
#include <functional>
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
    // A clip of `sampleCount` samples made when first asked for: a recipe is rendered
    // only when a device plays it (the silent headless backend never asks).
    AudioClip(std::string name, int frequency, std::size_t sampleCount,
              std::function<std::vector<float>()> render);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const {
        Render();
        return samples_;
    }
    int sampleCount() const { return static_cast<int>(sampleCount_); }
    float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }
    bool rendered() const { return !render_; }

    // Owned by the audio backend: the clip converted to the device's format.
    mutable std::shared_ptr<void> deviceHandle;

private:
    void Render() const;

    std::string name_;
    int frequency_;
    mutable std::vector<float> samples_;
    std::size_t sampleCount_;
    mutable std::function<std::vector<float>()> render_;
};

}  // namespace engine
