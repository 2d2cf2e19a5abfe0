/*
 * Records each pulse and plays it on the open game controller, if there is one. OpenDevice must
 * have succeeded for a pulse to be felt; Play works without it and records the pulse as not
 * rumbled. The device pointer also stands for one hold on SDL's controller subsystem, which
 * CloseDevice gives back.
 */
#include "platform/services/Haptics.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/core/Time.h"

namespace engine {

namespace {
struct Rumble {
    Uint16 low, high;
    Uint32 milliseconds;
};
// Strength rises with both the motors' power and the pulse's length.
Rumble RumbleOf(HapticPulse p) {
    switch (p) {
        case HapticPulse::Light:
            return {0x3000, 0x6000, 20};
        case HapticPulse::Medium:
            return {0x7000, 0xA000, 40};
        case HapticPulse::Heavy:
            return {0xFFFF, 0xFFFF, 80};
    }
    return {0, 0, 0};
}
}  // namespace

void Haptics::Play(HapticPulse pulse) {
    bool rumbled = false;
    if (device_) {
        const Rumble r = RumbleOf(pulse);
        rumbled = SDL_GameControllerRumble(static_cast<SDL_GameController*>(device_), r.low, r.high,
                                           r.milliseconds) == 0;
    }
    // Room for one more than the limit, because the push comes before the erase: the list briefly
    // holds 257.
    if (recorded_.capacity() < kMaxRecorded + 1) recorded_.reserve(kMaxRecorded + 1);
    recorded_.push_back({pulse, Time::time(), rumbled});
    if (recorded_.size() > kMaxRecorded) recorded_.erase(recorded_.begin());
}

bool Haptics::OpenDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            device_ = c;
            spdlog::info("haptics on {}", SDL_GameControllerName(c));
            return true;
        }
        // A controller without rumble is released and the search goes on.
        if (c) SDL_GameControllerClose(c);
    }
    // Balances the init above, as SDL counts them.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return false;
}

void Haptics::CloseDevice() {
    if (!device_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(device_));
    device_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace engine
