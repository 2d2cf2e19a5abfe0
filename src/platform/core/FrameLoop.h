#pragma once
// The real-time frame loop. On the desktop it runs the step at most `fps` times a second until
// the step returns false. In the browser the page's own frames drive it (one step per display
// frame), and Run returns at once: the program lives on in the page's event loop, so what the
// step uses must outlive the caller.
#include <functional>

namespace engine {

class FrameLoop {
public:
    // The step gets the wall-clock seconds since the previous one (0 on the first).
    using Step = std::function<bool(float seconds)>;
    // True when the loop ended; false when it goes on after Run returned (the browser).
    static bool Run(Step step, double fps);
};

}  // namespace engine
