#pragma once
// One-shot tasks on game time, hosted by the start-up object. A task runs even
// if whoever scheduled it is gone, so each task checks its own objects first.
#include <functional>

#include "platform/routine/Routine.h"

class TimerDelay {
public:
    using Task = std::function<void()>;
    // Runs `task` once after `delay` seconds of game time (a 0 s delay runs at the
    // next resumption of routines, never inside Schedule). Without a GameLoader the
    // task cannot be hosted: it is logged and dropped.
    static engine::RoutineHandle Schedule(float delay, Task task);
};
