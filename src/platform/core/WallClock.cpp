/*
 * Gives the time as the system clock plus an offset, or as a fixed held value, from static state
 * shared by all callers. Now() picks between the two, and the calendar functions build on it
 * through NowSeconds(), which floors and bounds the value. Set and Advance check the new time
 * before changing anything, so a refused call leaves the state untouched.
 */
#include "platform/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

double WallClock::SystemNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double WallClock::Now() {
    return held_ ? heldAt_ : SystemNow() + offset_;
}

std::int64_t WallClock::NowSeconds() {
    // The system clock of a broken device may say anything; the calendar bounds it.
    const double now = Now();
    if (std::isnan(now)) return 0;
    // Floor, because a plain cast cuts toward zero: -0.5 must become -1, the second it lies in,
    // not 0.
    return static_cast<std::int64_t>(std::clamp(std::floor(now), kEarliest, kLatest));
}

std::tm WallClock::LocalTime() {
    const std::time_t now = static_cast<std::time_t>(NowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::int64_t WallClock::LocalOffsetSeconds() {
    return LocalTime().tm_gmtoff;
}

std::string WallClock::LocalDate() {
    const std::tm local = LocalTime();
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool WallClock::InRange(double epochSeconds) {
    // NaN fails both comparisons, so it counts as out of range.
    return epochSeconds >= kEarliest && epochSeconds <= kLatest;
}

namespace {
bool Refuse(const char* what, double value) {
    spdlog::warn("wall clock: {} {} would leave the calendar (years 1 to 9999); the clock stays", what,
                 value);
    return false;
}
}  // namespace

bool WallClock::Set(double epochSeconds) {
    if (!InRange(epochSeconds)) return Refuse("set to", epochSeconds);
    held_ = true;
    heldAt_ = epochSeconds;
    return true;
}

bool WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || !InRange(Now() + seconds)) return Refuse("moved by", seconds);
    if (held_)
        heldAt_ += seconds;
    else
        offset_ += seconds;
    return true;
}

void WallClock::Release() {
    held_ = false;
    offset_ = 0;
}

}  // namespace engine
