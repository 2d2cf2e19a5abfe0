/*
 * Renders sound recipes to samples and checks them by measurement: zero crossings stand for pitch
 * and peaks in a window stand for loudness or silence. Most tests call the synth directly at 8000
 * samples a second, so a time in seconds times 8000 gives the sample index to look at. The later
 * ones go through AudioClip, which wraps a recipe and renders it on demand, and through the
 * shipped sound files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {
// Counts sign changes between neighbouring samples, with zero taken as positive. The end is not
// clamped, so it must not exceed the number of samples.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}
// The window is clamped to the data, and one wholly past the end gives 0. A silence check
// therefore means something only beside a check of the size.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}
}  // namespace

TEST(SoundSynthTest, ToneHasItsPitchLengthAndEnvelope) {
    const auto pcm = SoundSynth::Render(nlohmann::json::parse(R"({"layers": [
        {"type": "tone", "frequency": 440, "duration": 1.0,
         "envelope": {"attack": 0.1, "decay": 0, "sustain": 1, "release": 0.1}}]})"),
                                        8000);
    ASSERT_EQ(pcm.size(), 8000u);
    // A tone crosses zero twice a cycle, so 440 cycles in one second give 880 crossings.
    EXPECT_NEAR(ZeroCrossings(pcm, 0, pcm.size()), 880, 4);
    // 40 samples are 5 ms, a twentieth of the 0.1 s attack, so the level has barely begun to rise.
    EXPECT_LT(Peak(pcm, 0, 40), 0.1f);       // attack starts from silence
    EXPECT_GT(Peak(pcm, 3000, 5000), 0.5f);  // full level in the middle
    EXPECT_LT(Peak(pcm, 7960, 8000), 0.1f);  // released at the end
    for (float v : pcm) ASSERT_LE(std::abs(v), 1.f);
}

TEST(SoundSynthTest, SweepsFallInPitchAndLayersStartOnTime) {
    const auto pcm = SoundSynth::Render(nlohmann::json::parse(R"({"duration": 1.0, "layers": [
        {"type": "tone", "frequency": 800, "endFrequency": 100, "duration": 0.5},
        {"type": "tone", "frequency": 300, "start": 0.75, "duration": 0.25}]})"),
                                        8000);
    ASSERT_EQ(pcm.size(), 8000u);
    // Both windows are 1000 samples long, so their counts compare pitch directly: the start of the
    // sweep against its end.
    EXPECT_GT(ZeroCrossings(pcm, 0, 1000), 2 * ZeroCrossings(pcm, 3000, 4000));
    // The first layer ends at sample 4000 and the second starts at 6000. The window stays 100
    // samples clear of both.
    EXPECT_LT(Peak(pcm, 4100, 5900), 1e-6f);  // silence between the layers
    EXPECT_GT(Peak(pcm, 6100, 7900), 0.3f);
}

TEST(SoundSynthTest, NoiseIsRepeatableBySeed) {
    auto noise = [](int seed) {
        return SoundSynth::Render({{"layers", {{{"type", "noise"}, {"duration", 0.1}, {"seed", seed}}}}},
                                  8000);
    };
    // The same seed must give exactly the same samples, and another seed must not.
    EXPECT_EQ(noise(3), noise(3));
    EXPECT_NE(noise(3), noise(4));
}

TEST(SoundSynthTest, NotesLastTheirBeatsAndNamesMapToMidi) {
    const auto pcm = SoundSynth::Render(
        {{"layers", {{{"type", "notes"}, {"bpm", 120}, {"notes", {{"A4", 1}, {"rest", 1}, {57, 2}}}}}}},
        8000);
    // The notes last 1 + 1 + 2 beats of 0.5 s each, so 2 s or 16000 samples. The rest fills 4000
    // to 8000, and the next check stays 400 samples inside it.
    EXPECT_EQ(pcm.size(), 16000u);            // 4 beats at 120 per minute
    EXPECT_LT(Peak(pcm, 4400, 7600), 1e-6f);  // the rest
    // Octaves start at C, so Bb3 is C3 (48) plus 11 for B less 1 for the flat, 58. An unknown
    // letter, a missing octave or trailing text gives -1.
    const std::pair<const char*, int> names[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Bb3", 58},
                                                 {"C-1", 0}, {"H4", -1}, {"C", -1},   {"C4x", -1}};
    for (auto [name, midi] : names) EXPECT_EQ(SoundSynth::NoteNumber(name), midi) << name;
}

TEST(SoundSynthTest, AClipIsRenderedOnlyWhenItsSamplesAreRead) {
    const auto recipe = nlohmann::json::parse(
        R"({"sampleRate": 8000, "layers": [{"type": "tone", "frequency": 440, "duration": 0.5}]})");
    const auto clip = AudioClip::FromRecipe(recipe, "beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 8000);
    // The count follows from the recipe alone, 0.5 s at 8000 a second, so no rendering is needed
    // to know it.
    EXPECT_EQ(clip->sampleCount(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->rendered()) << "loading or measuring a sound does not render it";
    EXPECT_EQ(clip->samples(), SoundSynth::Render(recipe, 8000));
    EXPECT_TRUE(clip->rendered());
}

TEST(SoundSynthTest, BadRecipesGiveNoClip) {
    EXPECT_EQ(AudioClip::FromRecipe(nlohmann::json::array(), "x"), nullptr);
    // One recipe for each kind of mistake: an unknown layer type, an unknown note, a value of the
    // wrong type and no layers at all.
    const char* bad[] = {R"({"layers": [{"type": "banjo"}]})",
                         R"({"layers": [{"type": "notes", "notes": [["Q9", 1]]}]})",
                         R"({"layers": [{"type": "tone", "frequency": "high"}]})", R"({"nolayers": 1})"};
    for (const char* recipe : bad)
        EXPECT_EQ(AudioClip::FromRecipe(nlohmann::json::parse(recipe), "x"), nullptr) << recipe;
}

TEST(SoundSynthTest, EveryShippedSoundLoadsAndIsAudible) {
    int found = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Sounds")) {
        if (entry.path().extension() != ".sound") continue;
        ++found;
        // Resources are named relative to the root and without their extension, so the stem is
        // used.
        const std::string path = "Sounds/" + entry.path().stem().string();
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_LT(clip->length(), 20.f) << path;
        const float peak = Peak(clip->samples(), 0, clip->samples().size());
        EXPECT_GT(peak, 0.1f) << path;
        EXPECT_LT(peak, 1.f) << path;
    }
    // Without a minimum, an empty folder would pass because the loop would check nothing.
    EXPECT_GE(found, 7);
    // The music loop is exactly its bars long, so it repeats without a gap.
    EXPECT_NEAR(Resources::Load<AudioClip>("Sounds/bgm_loop")->length(), 8.f, 1e-3f);
}
