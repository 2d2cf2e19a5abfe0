#include "platform/core/FrameLoop.h"

#include <chrono>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// The step and the time of the last call, kept across the browser's frames.
struct Stepper {
    FrameLoop::Step step;
    Clock::time_point last{};
    bool first = true;

    bool Advance(Clock::time_point now) {
        const float seconds = first ? 0.f : std::chrono::duration<float>(now - last).count();
        first = false;
        last = now;
        return step(seconds);
    }
};
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
Stepper& PageStepper() {
    static Stepper stepper;
    return stepper;
}
}  // namespace

// The page's script runs one step at once when the page is hidden: the browser stops its frames
// then, and the step lets the game see it lost the focus and save.
extern "C" EMSCRIPTEN_KEEPALIVE void pm_frame_now() {
    Stepper& stepper = PageStepper();
    if (stepper.step && !stepper.Advance(Clock::now())) emscripten_cancel_main_loop();
}

bool FrameLoop::Run(Step step, double) {
    Stepper& stepper = PageStepper();
    stepper.step = std::move(step);
    // Not simulating an endless loop: that unwinds the stack with an exception, which (with
    // WebAssembly's own exceptions) runs the destructors of everything the step uses.
    emscripten_set_main_loop(
        [] {
            if (!PageStepper().Advance(Clock::now())) emscripten_cancel_main_loop();
        },
        0, 0);
    return false;
}
#else
bool FrameLoop::Run(Step step, double fps) {
    Stepper stepper{std::move(step)};
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    for (;;) {
        const auto start = Clock::now();
        if (!stepper.Advance(start)) return true;
        std::this_thread::sleep_until(start + budget);
    }
}
#endif

}  // namespace engine
