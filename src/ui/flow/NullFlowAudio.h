#pragma once
// No sound to switch: pausing and resuming do nothing.
#include "ui/flow/FlowAudio.h"

class NullFlowAudio : public FlowAudio {
public:
    void PauseAll(bool) override {}
};
