/*
 * Holds a single haptic request between two pumps: Request overwrites the pending strength, and
 * DoShake plays it and clears it.
 */
#include "player/ShakeManager.h"

#include "common/GameFlow.h"
#include "platform/services/Haptics.h"

bool ShakeManager::VibrationEnabled() {
    return GameFlow::Instance != nullptr && GameFlow::Instance->player.EnableShake;
}

void ShakeManager::Request(ShakeType type) {
    if (VibrationEnabled()) pending_ = type;
}

void ShakeManager::DoShake() {
    // Tested again, because the setting may have been switched off since the request was taken.
    if (VibrationEnabled()) {
        switch (pending_) {
            case ShakeType::Heavy:
                engine::Haptics::Heavy();
                break;
            case ShakeType::Medium:
                engine::Haptics::Medium();
                break;
            case ShakeType::Light:
                engine::Haptics::Light();
                break;
            case ShakeType::None:
                break;
        }
    }
    pending_ = ShakeType::None;
}
