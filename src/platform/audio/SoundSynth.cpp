/*
 * Turns a JSON recipe into mono float samples. Render sizes the output with SampleCount, lets the
 * layers add themselves into it one after another, then applies gain and soft clipping to the sum.
 * A layer is built in a buffer of its own as noise, a tone or a run of notes, then filtered, and
 * only after that shaped by its envelope and added at its start time. The noise generator belongs
 * to the layer, so layers do not disturb one another's random sequence.
 */
#include "platform/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Bounds a layer's own buffer as well as the whole mix: at 44100 Hz that is 5,292,000 samples,
// however long a duration the recipe asks for.
constexpr float kMaxSeconds = 120.f;  // a recipe longer than this is a mistake, not music

struct Envelope {
    float attack = 0.002f, decay = 0.f, sustain = 1.f, release = 0.01f;
    // Gain at `t` seconds into a sound `length` seconds long.
    float At(float t, float length) const {
        // With attack 0.005, decay 0.05 and sustain 0.6, the gain reaches 1 at 0.005 s, is 0.8 at
        // 0.03 s and rests at 0.6 from 0.055 s. A zero attack or decay skips its branch, so
        // neither division meets a zero.
        float g = sustain;
        if (t < attack)
            g = t / attack;
        else if (t < attack + decay)
            g = 1.f + (sustain - 1.f) * (t - attack) / decay;
        // The release counts back from the end and multiplies the gain so far, so a sound too
        // short for its attack and decay still fades. With release 0.05 and 0.025 s left, the gain
        // is halved.
        const float left = length - t;
        if (release > 0 && left < release) g *= std::max(0.f, left / release);
        return g;
    }
};

Envelope ReadEnvelope(const nlohmann::json& layer, const char* key, Envelope e = {}) {
    if (!layer.contains(key)) return e;
    const auto& j = layer.at(key);
    // Fields missing from the object keep the caller's defaults. Negative times become 0, a
    // skipped stage in At; sustain is a level and is taken as given.
    e.attack = std::max(0.f, j.value("attack", e.attack));
    e.decay = std::max(0.f, j.value("decay", e.decay));
    e.sustain = j.value("sustain", e.sustain);
    e.release = std::max(0.f, j.value("release", e.release));
    return e;
}

// Deterministic noise: the same recipe always sounds the same.
struct Noise {
    std::uint32_t state;
    float pinkB0 = 0, pinkB1 = 0, pinkB2 = 0, brown = 0;
    explicit Noise(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    float White() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to the range from -1 up to just under 1.
        return static_cast<float>(state >> 8) / 8388608.f - 1.f;
    }
    float Next(const std::string& color) {
        const float w = White();
        // Three leaky sums with different decay rates plus a little direct white noise make the
        // spectrum fall towards high frequencies; the last factor lowers the level of their sum.
        if (color == "pink") {
            pinkB0 = 0.99765f * pinkB0 + w * 0.0990460f;
            pinkB1 = 0.96300f * pinkB1 + w * 0.2965164f;
            pinkB2 = 0.57000f * pinkB2 + w * 1.0526913f;
            return (pinkB0 + pinkB1 + pinkB2 + w * 0.1848f) * 0.25f;
        }
        if (color == "brown") {
            // Dividing by 1.02 pulls the running sum back towards 0, so it stays within -1 to 1
            // instead of wandering off.
            brown = (brown + w * 0.02f) / 1.02f;
            return brown * 3.5f;
        }
        return w;
    }
};

// Expects a phase in [0, 1). Noise ignores the phase, and therefore the pitch; an unknown name
// gives a sine.
float Wave(const std::string& wave, float phase, Noise& noise) {
    if (wave == "square") return phase < 0.5f ? 1.f : -1.f;
    if (wave == "saw") return 2.f * phase - 1.f;
    if (wave == "triangle") return 4.f * std::abs(phase - 0.5f) - 1.f;
    if (wave == "noise") return noise.White();
    return std::sin(kTwoPi * phase);
}

// One-pole filters, applied in place.
void Filter(std::vector<float>& buf, const nlohmann::json& layer, int rate) {
    if (layer.contains("lowpass")) {
        // The share of the distance to the input that the output covers per sample: a 3000 Hz
        // cutoff at 44100 Hz gives about 0.35.
        const float a = 1.f - std::exp(-kTwoPi * layer["lowpass"].get<float>() / static_cast<float>(rate));
        float y = 0;
        for (float& x : buf) x = y += a * (x - y);
    }
    if (layer.contains("highpass")) {
        const float a = 1.f - std::exp(-kTwoPi * layer["highpass"].get<float>() / static_cast<float>(rate));
        float low = 0;
        for (float& x : buf) {
            // Tracks the low part as the lowpass does, then subtracts it, which leaves what lies
            // above the cutoff.
            low += a * (x - low);
            x -= low;
        }
    }
}

// A tone from `f0` to `f1` (exponential sweep) over `count` samples, added into `out` at `at`.
void AddTone(std::vector<float>& out, size_t at, size_t count, float f0, float f1, const std::string& wave,
             const nlohmann::json& layer, const Envelope& env, int rate, Noise& noise) {
    const float vibRate = layer.value("vibratoRate", 0.f), vibDepth = layer.value("vibratoDepth", 0.f);
    const float seconds = static_cast<float>(count) / static_cast<float>(rate);
    float phase = 0;
    for (size_t i = 0; i < count && at + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = seconds > 0 ? t / seconds : 0.f;
        // From 440 to 110 Hz the halfway point is 220, equal steps in pitch rather than in hertz.
        // The floors of 1 keep the ratio positive and finite.
        float f = f0 * std::pow(std::max(f1, 1.f) / std::max(f0, 1.f), k);
        if (vibDepth > 0) f *= 1.f + vibDepth * std::sin(kTwoPi * vibRate * t);
        // The phase is summed sample by sample, so a sweep or vibrato bends the wave without
        // jumps. Dropping the whole part keeps it in the range Wave expects.
        phase += f / static_cast<float>(rate);
        phase -= std::floor(phase);
        out[at + i] += Wave(wave, phase, noise) * env.At(t, seconds);
    }
}

float Beats(const nlohmann::json& note) {
    return note.is_array() && note.size() > 1 ? note[1].get<float>() : 1.f;
}

int NoteOf(const nlohmann::json& note) {
    const auto& n = note.is_array() ? note.at(0) : note;
    if (n.is_number()) return n.get<int>();
    const auto name = n.get<std::string>();
    // RenderNotes leaves silence for a number below 0.
    if (name == "rest") return -1;
    const int midi = SoundSynth::NoteNumber(name);
    if (midi < 0) throw std::invalid_argument("unknown note '" + name + "'");
    return midi;
}

void RenderNotes(std::vector<float>& buf, const nlohmann::json& layer, int rate, Noise& noise) {
    const float beat = 60.f / std::max(1.f, layer.value("bpm", 120.f));
    const Envelope env = ReadEnvelope(layer, "noteEnvelope", {0.005f, 0.05f, 0.6f, 0.05f});
    const std::string wave = layer.value("wave", std::string("square"));
    const int repeat = std::max(1, layer.value("repeat", 1));
    size_t at = 0;
    for (int r = 0; r < repeat; ++r)
        for (const auto& note : layer.at("notes")) {
            // At 120 bpm and 44100 Hz one beat is 22050 samples. A fraction of a sample is
            // dropped.
            const auto count = static_cast<size_t>(Beats(note) * beat * static_cast<float>(rate));
            if (const int midi = NoteOf(note); midi >= 0) {
                const float f = 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
                AddTone(buf, at, count, f, f, wave, layer, env, rate, noise);
            }
            // Rests move the position too, so the notes after them keep their place.
            at += count;
        }
}

// Has to agree with RenderNotes on tempo, beats and repeats, since this length sizes the buffer
// and AddTone drops what falls beyond it.
float NotesLength(const nlohmann::json& layer) {
    float beats = 0;
    for (const auto& note : layer.at("notes")) beats += Beats(note);
    return beats * 60.f / std::max(1.f, layer.value("bpm", 120.f)) *
           static_cast<float>(std::max(1, layer.value("repeat", 1)));
}

float LayerLength(const nlohmann::json& layer) {
    // With an explicit duration, notes are cut off at it or followed by silence up to it.
    if (layer.value("type", std::string("tone")) == "notes" && !layer.contains("duration"))
        return NotesLength(layer);
    return layer.value("duration", 0.5f);
}

void RenderLayer(std::vector<float>& mix, const nlohmann::json& layer, int rate) {
    const std::string type = layer.value("type", std::string("tone"));
    const float start = std::max(0.f, layer.value("start", 0.f));
    const auto count =
        static_cast<size_t>(std::min(LayerLength(layer), kMaxSeconds) * static_cast<float>(rate));
    std::vector<float> buf(count, 0.f);
    // Layers without a seed share the default 1, so two such noise layers of one color get the
    // same samples.
    Noise noise(layer.value("seed", 1u));
    const bool notes = type == "notes";
    // Notes carry their own envelopes; a layer envelope on top is opt-in for them.
    const Envelope env = ReadEnvelope(layer, "envelope", notes ? Envelope{0, 0, 1, 0} : Envelope{});
    if (type == "noise") {
        const std::string color = layer.value("color", std::string("white"));
        for (float& x : buf) x = noise.Next(color);
    } else if (notes) {
        RenderNotes(buf, layer, rate, noise);
    } else if (type == "tone") {
        const float f0 = layer.value("frequency", 440.f);
        // The tone is made with a flat envelope because the layer's own is applied after
        // filtering; passing it here would apply it twice.
        AddTone(buf, 0, count, f0, layer.value("endFrequency", f0), layer.value("wave", std::string("sine")),
                layer, Envelope{0, 0, 1, 0}, rate, noise);
    } else {
        throw std::invalid_argument("unknown layer type '" + type + "'");
    }
    Filter(buf, layer, rate);
    const float volume = layer.value("volume", 1.f);
    // The envelope runs over the layer's full length, so a recipe that ends earlier can cut a
    // layer before its release.
    const float seconds = static_cast<float>(count) / static_cast<float>(rate);
    const auto offset = static_cast<size_t>(start * static_cast<float>(rate));
    for (size_t i = 0; i < count && offset + i < mix.size(); ++i)
        mix[offset + i] +=
            buf[i] * volume * env.At(static_cast<float>(i) / static_cast<float>(rate), seconds);
}

}  // namespace

int SoundSynth::NoteNumber(const std::string& name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    // "F#3" takes 5 for F, adds 1 for the sharp, and gives 3 * 12 + 12 + 6 = 54. "Cb4" goes below
    // its octave's C and gives 59.
    int n = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++n, ++i;
    else if (name[i] == 'b')
        --n, ++i;
    // An octave must follow the letter and accidental: "A#" is refused, while "C-1" gives 0.
    if (i >= name.size()) return -1;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return -1;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    return (negative ? -octave : octave) * 12 + 12 + n;
}

std::size_t SoundSynth::SampleCount(const nlohmann::json& recipe, int sampleRate) {
    float length = 0;
    for (const auto& layer : recipe.at("layers"))
        length = std::max(length, layer.value("start", 0.f) + LayerLength(layer));
    // The recipe's own duration wins over the end of its last layer, even when shorter.
    length = std::clamp(recipe.value("duration", length), 0.f, kMaxSeconds);
    return static_cast<size_t>(length * static_cast<float>(sampleRate));
}

std::vector<float> SoundSynth::Render(const nlohmann::json& recipe, int sampleRate) {
    const auto& layers = recipe.at("layers");
    std::vector<float> mix(SampleCount(recipe, sampleRate), 0.f);
    for (const auto& layer : layers) RenderLayer(mix, layer, sampleRate);
    const float gain = recipe.value("gain", 0.8f);
    // Soft clipping keeps loud mixes of layers from wrapping or cracking, under a ceiling that
    // leaves the mixer and the device's converter a decibel of room.
    for (float& x : mix) x = kCeiling * std::tanh(x * gain);
    return mix;
}

}  // namespace engine
