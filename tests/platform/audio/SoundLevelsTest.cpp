// Every sound recipe of the game rendered: its peak stays a decibel under full scale and its
// loudness within the band of its kind (weapons loud, the interface soft, the music under the
// effects); and a battle's busiest second, mixed as the device mixes it, stays under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/MixHeadroom.h"
#include "platform/audio/SoundSynth.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(PM_TEST_DIR) / ".." / "assets" / "Sounds";

std::vector<float> Render(const fs::path& file) {
    std::ifstream in(file);
    return SoundSynth::Render(nlohmann::json::parse(in));
}

float Decibels(float amplitude) {
    return 20.f * std::log10(std::max(amplitude, 1e-9f));
}

float Peak(const std::vector<float>& pcm) {
    float peak = 0;
    for (float x : pcm) peak = std::max(peak, std::abs(x));
    return peak;
}

// Loudness: the RMS of the loudest 50 ms window, in dBFS (a short shot and a long loop compare).
float Loudness(const std::vector<float>& pcm) {
    const size_t window = SoundSynth::kDefaultRate / 20;
    double best = 0, sum = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        sum += pcm[i] * pcm[i];
        if (i >= window) sum -= pcm[i - window] * pcm[i - window];
        best = std::max(best, sum / static_cast<double>(std::min(i + 1, window)));
    }
    return Decibels(static_cast<float>(std::sqrt(best)));
}

struct Band {
    float low, high;  // dBFS
};

// By the sound's path under Sounds/ (the first prefix that matches).
const std::vector<std::pair<std::string, Band>> kBands = {
    {"Weapons/reload", {-30, -8}},
    {"Weapons/swing", {-30, -8}},
    {"Weapons/throw", {-30, -8}},
    {"Weapons/bounce", {-30, -8}},
    {"Weapons/", {-16, -2}},
    {"bgm_loop", {-30, -12}},
    {"ui_click", {-30, -8}},
    {"wheel_tick", {-30, -8}},
    {"Events/tap", {-30, -8}},
    {"Events/", {-24, -3}},
    {"", {-24, -2}},
};

Band BandOf(const std::string& name) {
    for (const auto& [prefix, band] : kBands)
        if (name.rfind(prefix, 0) == 0) return band;
    return {-24, -2};
}

}  // namespace

TEST(SoundLevelsTest, EveryRecipePeaksUnderMinusOneDecibelAtTheLoudnessOfItsKind) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSounds)) {
        if (entry.path().extension() != ".sound") continue;
        const std::string name = fs::relative(entry.path(), kSounds).replace_extension().generic_string();
        const auto pcm = Render(entry.path());
        ASSERT_FALSE(pcm.empty()) << name;
        const float peak = Decibels(Peak(pcm)), loud = Loudness(pcm);
        const Band band = BandOf(name);
        EXPECT_LE(peak, -1.f + 1e-3f) << name;
        EXPECT_GE(loud, band.low) << name << " is too quiet";
        EXPECT_LE(loud, band.high) << name << " is too loud";
        ++checked;
    }
    EXPECT_GE(checked, 20) << "the recipes were found under " << kSounds;
}

TEST(SoundLevelsTest, ABattleSecondOfMinigunHitsAndThirtyDeathsStaysUnderFullScaleAfterTheMixer) {
    // The mixer adds voices sample by sample, each at the volume the headroom admits when it
    // starts; voices end when their clip does. The music plays all along, under the effects.
    struct Voice {
        const std::vector<float>* pcm;
        size_t start;
        float volume;
        size_t slot;
        bool sounding;
    };
    const auto minigun = Render(kSounds / "Weapons" / "minigun.sound");
    const auto death = Render(kSounds / "Events" / "death.sound");
    const auto flesh = Render(kSounds / "Events" / "flesh_hit.sound");
    const auto music = Render(kSounds / "bgm_loop.sound");
    constexpr int kRate = SoundSynth::kDefaultRate;
    constexpr size_t kVoices = 32;
    MixHeadroom headroom(kVoices);
    std::vector<Voice> voices;
    std::vector<bool> slotBusy(kVoices, false);
    std::vector<float> mix(kRate, 0.f);
    struct Start {
        size_t at;
        const std::vector<float>* pcm;
        float volume;
    };
    std::vector<Start> starts{{0, &music, 0.35f}};
    // Every round lands in a body: each shot is followed by the thud of its hit.
    for (int i = 0; i < 16; ++i) {
        starts.push_back({static_cast<size_t>(i) * kRate / 16, &minigun, 1.f});
        starts.push_back({static_cast<size_t>(i) * kRate / 16 + kRate / 100, &flesh, 1.f});
    }
    for (int i = 0; i < 30; ++i) starts.push_back({static_cast<size_t>(i) * kRate / 30 + 97, &death, 1.f});
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.at < b.at; });
    for (const Start& s : starts) {
        for (Voice& v : voices)  // voices that have ended give their room back (the music loops on)
            if (v.sounding && s.at >= v.start + v.pcm->size() && v.pcm != &music) {
                headroom.Release(v.slot);
                slotBusy[v.slot] = false;
                v.sounding = false;
            }
        const auto free = std::find(slotBusy.begin(), slotBusy.end(), false);
        if (free == slotBusy.end()) continue;  // every voice busy: the sound is dropped, as the device does
        const auto slot = static_cast<size_t>(free - slotBusy.begin());
        slotBusy[slot] = true;
        voices.push_back({s.pcm, s.at, headroom.Admit(slot, Peak(*s.pcm), s.volume), slot, true});
    }
    for (const Voice& v : voices)
        for (size_t i = 0; i < v.pcm->size() && v.start + i < mix.size(); ++i)
            mix[v.start + i] += (*v.pcm)[i] * v.volume;
    EXPECT_LT(Peak(mix), 1.f);
    EXPECT_LE(Peak(mix), MixHeadroom::kCeiling + 1e-3f);
    // Not silenced to get there: the music and the first shots play at the volume they asked for.
    EXPECT_NEAR(voices[0].volume, 0.35f, 1e-4f);
    EXPECT_GT(Loudness(mix), -14.f);
}

TEST(SoundLevelsTest, TheHeadroomLowersOnlyWhatWouldGoOverTheCeiling) {
    MixHeadroom h(4);
    EXPECT_FLOAT_EQ(h.Admit(0, 0.5f, 1.f), 1.f);
    EXPECT_NEAR(h.Admit(1, 0.5f, 1.f), (MixHeadroom::kCeiling - 0.5f) / 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(h.Admit(2, 0.5f, 1.f), 0.f) << "no room left";
    h.Release(0);
    EXPECT_NEAR(h.Admit(2, 0.5f, 0.4f), 0.4f, 1e-5f) << "room again once a voice ends";
    EXPECT_NEAR(h.Used(), MixHeadroom::kCeiling - 0.5f + 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(h.Admit(9, 0.5f, 1.f), 0.f) << "no such voice";
}
