#pragma once
// Plays the house network's adverts in the frame loop, on real (unscaled) time, so
// an advert runs on while the game is paused.
#include "platform/core/EngineSystem.h"

namespace engine {

class HouseAdSystem final : public EngineSystem {
public:
    void OnBeginFrame() override;
};

}  // namespace engine
