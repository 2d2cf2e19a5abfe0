/*
 * Measures real time from a steady clock, so changes to the system clock don't disturb it, and
 * puts game time, time scale and that starting point back to their initial values.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace engine {

namespace {
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
    g_start = std::chrono::steady_clock::now();
}

}  // namespace engine
