#pragma once
// The reward wheel after a win, where the win panel holds no wheel of its own; without one
// nothing opens.
#include <functional>

class FlowWheel {
public:
    using Callback = std::function<void()>;

    virtual ~FlowWheel() = default;
    // Opens with the run's coins and diamonds; onClose runs when the player leaves it.
    virtual void Open(int /*baseCoins*/, int /*baseDiamonds*/, Callback /*onClose*/) {}
};
