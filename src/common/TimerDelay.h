#pragma once
// One-shot tasks on game time, hosted by the start-up object. A task runs even
// if whoever scheduled it is gone, so each task checks its own objects first.
#include <functional>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class TimerDelay {
public:
    using Task = std::function<void()>;
    // Runs `task` once after `delay` seconds of game time (a 0 s delay runs at the
    // next resumption of routines, never inside Schedule). Without an active host
    // the task cannot be run: it is logged and dropped.
    static engine::RoutineHandle Schedule(float delay, Task task);

    // The component whose routines carry the tasks (the start-up object sets
    // itself here when it wakes, and clears itself when destroyed).
    static void SetHost(engine::Component* host);
    static engine::Component* Host();

private:
    static inline engine::Ref<engine::Component> host_;
};
