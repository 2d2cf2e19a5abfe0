/*
 * OnEnable hides the listed objects and starts one routine for each, which waits out the paired
 * delay and shows the object again.
 */
#include "behaviours/DelayActive.h"

#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"

using namespace engine;

namespace {
Routine ShowAfter(Ref<GameObject> go, float delay) {
    co_await WaitForSeconds{delay};
    if (go) go->SetActive(true);
}
}  // namespace

void DelayActive::Reflect(Reflector& r) {
    r.Field("Gos", Gos);
    r.Field("Delays", Delays);
}

void DelayActive::OnEnable() {
    if (Gos.size() != Delays.size())
        spdlog::error("DelayActive on '{}': {} objects but {} delays; the extra ones are ignored",
                      gameObject()->name(), Gos.size(), Delays.size());
    // Three objects with two delays give n = 2: the third object is neither hidden nor scheduled.
    const size_t n = std::min(Gos.size(), Delays.size());
    for (size_t i = 0; i < n; ++i) {
        if (!Gos[i]) continue;
        Gos[i]->SetActive(false);
        StartRoutine(ShowAfter(Gos[i], Delays[i]));
    }
}
