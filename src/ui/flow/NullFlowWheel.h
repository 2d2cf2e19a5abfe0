#pragma once
// No wheel: nothing opens, and its close never runs.
#include "ui/flow/FlowWheel.h"

class NullFlowWheel : public FlowWheel {
public:
    void Open(int, int, Callback) override {}
};
