/*
 * Runs a delayed callback as a routine on the GameLoader object.
 */
#include "app/TimerDelay.h"

#include <spdlog/spdlog.h>

#include "app/GameLoader.h"

using namespace engine;

namespace {
// The task is taken by value, so the suspended routine keeps its own copy through the wait.
Routine Run(float delay, TimerDelay::Task task) {
    co_await WaitForSeconds{delay};
    if (task) task();
}
}  // namespace

RoutineHandle TimerDelay::Schedule(float delay, Task task) {
    if (!GameLoader::Instance || !GameLoader::Instance->gameObject()->activeInHierarchy()) {
        spdlog::error("TimerDelay.Schedule: no active GameLoader to host the task; dropped");
        return {};
    }
    return GameLoader::Instance->StartRoutine(Run(delay, std::move(task)));
}
