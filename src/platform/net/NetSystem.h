#pragma once
// Runs finished HTTP callbacks at the start of each frame, on the main thread.
#include "platform/core/EngineSystem.h"

namespace engine {

class NetSystem final : public EngineSystem {
public:
    void OnBeginFrame() override;
};

}  // namespace engine
