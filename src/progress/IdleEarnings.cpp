#include "progress/IdleEarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/BoundedCount.h"
#include "data/StaticDatas.h"

int IdleEarnings::CoinPerCycle(int level) {
    return BoundedCount::Mul(StaticDatas::EarningCoinPerCycle, std::max(level, 0) / 10 + 1);
}

int IdleEarnings::MaxCoin(int level) {
    return BoundedCount::Mul(StaticDatas::EarningMaxCycle, CoinPerCycle(level));
}

bool IdleEarnings::NeedsMultiplyPanel(int bank, int level) {
    return static_cast<std::int64_t>(bank) >=
           static_cast<std::int64_t>(CoinPerCycle(level)) * StaticDatas::ShowMultiplicityEarningMinCycle;
}

float IdleEarnings::Accrue(double now, int level, double& lastCycleTime, int& bank) {
    const double duration = StaticDatas::EarningCycleDuration;
    if (!(duration > 0.0)) return 0.f;
    // Held as a single float like the stored progress bar; whole cycles are what is paid.
    const float e = static_cast<float>((now - lastCycleTime) / duration);
    if (!std::isfinite(e)) return 0.f;
    if (e < 1.f) return std::max(e, 0.f);
    const float whole = std::trunc(e);
    const float frac = e - whole;
    // Counted in 64 bits and capped first: a bank left for years must not wrap around.
    // In doubles, cut at the cap before any integer is formed: cycles times the coins of a
    // cycle can pass the 64-bit range when both are near their bounds.
    const std::int64_t cap = MaxCoin(level);
    const auto earned = static_cast<std::int64_t>(
        std::min(static_cast<double>(whole) * CoinPerCycle(level), static_cast<double>(cap)));
    bank = static_cast<int>(std::min<std::int64_t>(cap, std::max<std::int64_t>(bank, 0) + earned));
    lastCycleTime = now - static_cast<double>(frac) * duration;
    return frac;
}
