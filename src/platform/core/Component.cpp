/*
 * Passes a component's enable switch and routine calls on to the scene of its object, and copes
 * with a component that has no object yet.
 */
#include "platform/core/Component.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// The flag changes before the scene is told, so isActiveAndEnabled() already gives the new answer
// inside OnEnabledChanged.
void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Only the object's activity counts, not enabled_: a disabled component on an active object can
// still start routines.
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        spdlog::warn("StartRoutine on '{}' ignored: its object is inactive",
                     gameObject_ ? gameObject_->name() : "?");
        return {};
    }
    return gameObject_->scene()->routines().Start(std::move(routine), slot());
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle && gameObject_) gameObject_->scene()->routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (gameObject_) gameObject_->scene()->routines().StopAllOf(slot().get());
}

}  // namespace engine
