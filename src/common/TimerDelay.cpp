/*
 * Runs a delayed task as a coroutine on one shared host component, looked up again on each call.
 */
#include "common/TimerDelay.h"

#include <spdlog/spdlog.h>

using namespace engine;

namespace {
// Taking the task by value keeps it in the coroutine frame throughout the wait.
Routine Run(float delay, TimerDelay::Task task) {
    co_await WaitForSeconds{delay};
    if (task) task();
}
}  // namespace

void TimerDelay::SetHost(Component* host) {
    host_ = Ref<Component>(host);
}

Component* TimerDelay::Host() {
    return host_.get();
}

RoutineHandle TimerDelay::Schedule(float delay, Task task) {
    Component* host = host_.get();
    if (!host || !host->gameObject()->activeInHierarchy()) {
        spdlog::error("TimerDelay.Schedule: no active GameLoader to host the task; dropped");
        return {};
    }
    return host->StartRoutine(Run(delay, std::move(task)));
}
