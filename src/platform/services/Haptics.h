#pragma once
// Short vibration pulses. Every pulse is recorded (the most recent
// kMaxRecorded, with the game time it was asked for, in a list whose room is
// set aside once, so a pulse in play allocates nothing); when a game controller
// with rumble is open the pulse also plays on it. Tests read the recording.
#include <cstddef>
#include <vector>

namespace engine {

enum class HapticPulse { Light, Medium, Heavy };

struct HapticRecord {
    HapticPulse pulse;
    float time;    // game time of the request
    bool rumbled;  // played on a device
};

class Haptics {
public:
    static constexpr std::size_t kMaxRecorded = 256;

    static void Light() { Play(HapticPulse::Light); }
    static void Medium() { Play(HapticPulse::Medium); }
    static void Heavy() { Play(HapticPulse::Heavy); }
    static void Play(HapticPulse pulse);

    static const std::vector<HapticRecord>& recorded() { return recorded_; }
    static void ClearRecording() { recorded_.clear(); }

    // Opens the first game controller that can rumble (desktop runs); false when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool hasDevice() { return device_ != nullptr; }

private:
    static inline std::vector<HapticRecord> recorded_;
    static inline void* device_ = nullptr;  // SDL_GameController
};

}  // namespace engine
