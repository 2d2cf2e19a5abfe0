#pragma once
// Currencies, counters and the values derived from them stay inside [0, kMax]: a long
// evening of play, a hostile saved game or a wrong configuration makes them stop at a
// bound instead of wrapping, and spending never takes them below zero. What reaches
// the saved game is therefore always a value the game could have reached.
#include <cstdint>
#include <limits>
#include <string_view>

class BoundedCount {
public:
    static constexpr int kMax = std::numeric_limits<int>::max();

    // value + delta cut to [0, kMax]; one warning names `what` when the sum is cut at a
    // bound it had not reached yet (a counter resting at its bound stays quiet).
    static int Add(std::string_view what, int value, std::int64_t delta);
    // A wide result cut to [0, kMax] without a log line (values derived each time).
    static int Clamp(std::int64_t value);
    // The same for a decimal result; not-a-number counts as 0.
    static int Clamp(double value);
    static int Mul(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }
};
