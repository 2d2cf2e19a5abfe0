#pragma once
// The reward wheel after a win, where the win panel holds no wheel of its own. The program has
// none (its wheel lives in the win panel), so NullFlowWheel is what it runs with.
#include <functional>

class FlowWheel {
public:
    using Callback = std::function<void()>;

    virtual ~FlowWheel() = default;
    // Opens with the run's coins and diamonds; onClose runs when the player leaves it.
    virtual void Open(int baseCoins, int baseDiamonds, Callback onClose) = 0;
};
