/*
 * Saturating arithmetic: results are computed wide, then cut to the range of a non-negative int.
 */
#include "common/BoundedCount.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

int BoundedCount::Add(std::string_view what, int value, std::int64_t delta) {
    // Both terms fit in 32 bits of magnitude after the cut, so the 64-bit sum is exact.
    const std::int64_t wide =
        std::clamp<std::int64_t>(delta, -std::int64_t{kMax} * 2, std::int64_t{kMax} * 2);
    const std::int64_t sum = static_cast<std::int64_t>(value) + wide;
    const int bounded = Clamp(sum);
    // Value 3 with delta -5 is cut to 0 and logged; value 0 with delta -5 also gives 0, but stays
    // quiet.
    if (bounded != sum && bounded != value) {
        spdlog::warn("{} stopped at {}: {} {:+} is out of its range", what, bounded, value, delta);
    }
    return bounded;
}

int BoundedCount::Clamp(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMax));
}

int BoundedCount::Clamp(double value) {
    // std::clamp would pass NaN through, and converting that to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(kMax)));
}
