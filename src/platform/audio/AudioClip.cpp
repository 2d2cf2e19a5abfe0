/*
 * Holds a sound's samples, either given up front or synthesised from a JSON recipe on demand.
 * Loading test-renders the recipe at a low rate to reject bad ones, then stores a closure and the
 * expected sample count; Render later runs that closure once and fills the samples.
 */
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundSynth.h"

namespace engine {

namespace {
constexpr int kCheckRate = 100;
}

// Members initialise in declaration order, so samples_ must stay declared before sampleCount_,
// which reads its size.
AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : SoundSynth::kDefaultRate),
      samples_(std::move(samples)),
      sampleCount_(samples_.size()) {}

AudioClip::AudioClip(std::string name, int frequency, std::size_t sampleCount,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : SoundSynth::kDefaultRate),
      sampleCount_(sampleCount),
      render_(std::move(render)) {}

// Does nothing for a clip built from samples or already rendered. The closure is cleared before it
// runs, so it is not tried twice, and what it captured is freed on return.
void AudioClip::Render() const {
    if (!render_) return;
    auto render = std::move(render_);
    render_ = nullptr;
    samples_ = render();
    samples_.resize(sampleCount_);  // a recipe that failed late still has its promised length
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which FromRecipe
    // turns into null.
    const auto recipe = nlohmann::json::parse(in, nullptr, false);
    return FromRecipe(recipe, std::string(path));
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(const nlohmann::json& recipe, std::string name) {
    if (recipe.is_discarded() || !recipe.is_object()) {
        spdlog::error("sound '{}' is not a JSON object", name);
        return nullptr;
    }
    int rate = recipe.value("sampleRate", SoundSynth::kDefaultRate);
    if (rate <= 0) rate = SoundSynth::kDefaultRate;  // as the clip itself plays it
    try {
        // A broken recipe fails here, rendered at a rate too low to cost anything; the
        // real samples wait until the sound is first played.
        (void)SoundSynth::Render(recipe, kCheckRate);
        // Captures copies, because the closure outlives the caller's recipe and the name is moved
        // into the clip below.
        auto render = [recipe, rate, name] {
            try {
                return SoundSynth::Render(recipe, rate);
            } catch (const std::exception& e) {
                spdlog::error("sound '{}' has a bad recipe: {}", name, e.what());
                // Render pads this empty result with zeros, so a late failure plays as silence of
                // the expected length.
                return std::vector<float>{};
            }
        };
        const std::size_t count = SoundSynth::SampleCount(recipe, rate);
        return std::make_shared<AudioClip>(std::move(name), rate, count,
                                           std::function<std::vector<float>()>(render));
    } catch (const std::exception& e) {
        spdlog::error("sound '{}' has a bad recipe: {}", name, e.what());
        return nullptr;
    }
}

}  // namespace engine
