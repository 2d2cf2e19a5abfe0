#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundSynth.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : SoundSynth::kDefaultRate),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    const auto recipe = nlohmann::json::parse(in, nullptr, false);
    return FromRecipe(recipe, std::string(path));
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(const nlohmann::json& recipe, std::string name) {
    if (recipe.is_discarded() || !recipe.is_object()) {
        spdlog::error("sound '{}' is not a JSON object", name);
        return nullptr;
    }
    const int rate = recipe.value("sampleRate", SoundSynth::kDefaultRate);
    try {
        return std::make_shared<AudioClip>(std::move(name), rate, SoundSynth::Render(recipe, rate));
    } catch (const std::exception& e) {
        spdlog::error("sound '{}' has a bad recipe: {}", name, e.what());
        return nullptr;
    }
}

}  // namespace engine
