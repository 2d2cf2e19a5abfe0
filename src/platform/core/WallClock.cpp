/*
 * Derives every time value from one number: the system clock plus a running offset, or a fixed
 * value while the clock is held. The readers all go through Now(), so Set, Advance and Release
 * change what each of them returns, including the local date.
 */
#include "platform/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

double WallClock::SystemNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double WallClock::Now() {
    return held_ ? heldAt_ : SystemNow() + offset_;
}

std::int64_t WallClock::NowSeconds() {
    // A clock set from a script or a settings file may say anything; the calendar ends at
    // the year 9999 either way.
    constexpr double kLimit = 253402300799.0;
    const double now = Now();
    if (std::isnan(now)) return 0;
    // Floor keeps times before the epoch in order: -0.5 becomes -1, not 0. The clamp comes before
    // the cast because converting an out-of-range double to an integer is undefined.
    return static_cast<std::int64_t>(std::clamp(std::floor(now), -kLimit, kLimit));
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

void WallClock::Set(double epochSeconds) {
    held_ = true;
    heldAt_ = epochSeconds;
}

void WallClock::Advance(double seconds) {
    if (held_)
        heldAt_ += seconds;
    else
        offset_ += seconds;
}

void WallClock::Release() {
    held_ = false;
    offset_ = 0;
}

}  // namespace engine
