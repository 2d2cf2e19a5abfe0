#pragma once
// Haptic pulse requests. Shots and refused taps ask for a pulse during the
// frame; the flow controller's per-frame pump plays at most one with DoShake,
// so a burst of shots makes one pulse. The player's vibration setting
// (GameMenu::EnableShake) switches pulses off.
#include "player/ShakeType.h"

class ShakeManager {
public:
    static void LightShake() { Request(ShakeType::Light); }
    static void MediumShake() { Request(ShakeType::Medium); }
    static void HeavyShake() { Request(ShakeType::Heavy); }

    // Plays the pending pulse (when vibration is on) and clears it in every case.
    static void DoShake();

    static ShakeType pending() { return pending_; }
    // Vibration is on: the live flow controller's setting; off while there is none.
    static bool VibrationEnabled();

private:
    // The last request of a frame wins, whatever its strength.
    static void Request(ShakeType type);
    static inline ShakeType pending_ = ShakeType::None;
};
