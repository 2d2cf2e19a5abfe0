#pragma once
// Renders synth recipes to mono PCM. A recipe mixes layers, each placed at a
// start time with its own length, volume, envelope and filters:
//   {"duration": 0.6, "gain": 0.9, "layers": [
//     {"type": "noise", "color": "white" | "pink" | "brown", "start": 0, "duration": 0.3,
//      "volume": 1, "lowpass": 3000, "highpass": 80, "seed": 7,
//      "envelope": {"attack": 0.002, "decay": 0.08, "sustain": 0.3, "release": 0.15}},
//     {"type": "tone", "wave": "sine" | "square" | "saw" | "triangle", "frequency": 440,
//      "endFrequency": 110, "vibratoRate": 6, "vibratoDepth": 0.02, ...},
//     {"type": "notes", "wave": "square", "bpm": 120, "notes": [["C4", 1], [45, 0.5], ["rest", 1]],
//      "noteEnvelope": {...}, "repeat": 2, ...}]}
// "endFrequency" sweeps exponentially over the layer; "notes" takes names (C4, F#3, Bb2),
// MIDI numbers or "rest" with lengths in beats, and "wave": "noise" makes drum hits.
// The total length is "duration", else the end of the last layer.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

class SoundSynth {
public:
    static constexpr int kDefaultRate = 44100;
    // No rendered sample goes beyond this (-1 dBFS).
    static constexpr float kCeiling = 0.891f;
    // Throws nlohmann::json exceptions on malformed fields.
    static std::vector<float> Render(const nlohmann::json& recipe, int sampleRate = kDefaultRate);
    // The length of what Render gives, without rendering it.
    static std::size_t SampleCount(const nlohmann::json& recipe, int sampleRate = kDefaultRate);
    // MIDI number of a note name ("A4" = 69); -1 when it is not a note.
    static int NoteNumber(const std::string& name);
};

}  // namespace engine
