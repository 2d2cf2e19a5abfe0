#pragma once
// F12 saves the last drawn frame as "pellmark-<frame>.png" in the working folder.
#include "platform/core/EngineSystem.h"

class ScreenshotKey final : public engine::EngineSystem {
public:
    void OnEndFrame() override;
};
