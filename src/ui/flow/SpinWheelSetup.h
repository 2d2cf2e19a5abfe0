#pragma once
// The reward wheel's contents, read once from the resource "FortuneWheelSetup".
#include <vector>

#include <nlohmann/json.hpp>

#include "data/RewardItem.h"

struct SpinWheelSetup {
    std::vector<RewardItem> rewarItem;  // the eight slots, in slot order
    int theme = 0;                      // skin index, Theme1 = 0 ... Theme5 = 4
    int speed = 1;                      // full turns per second of spin time
    int spinDurationMin = 3;            // spin time in whole seconds: [min, max)
    int spinDurationMax = 5;
    int spinTurnCost = 300;
    bool freeTurn = false;
    bool paidTurn = false;

    // The shared setup; a missing or broken asset is logged and leaves an empty wheel.
    static const SpinWheelSetup& Instance();
    static SpinWheelSetup Parse(const nlohmann::json& j);
};
