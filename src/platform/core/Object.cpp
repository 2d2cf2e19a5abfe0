/*
 * Gives each object a unique id and a slot shared with its handles, and passes destroy requests to
 * the current scene.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), slot_(std::make_shared<ObjectSlot>()) {
    slot_->target = this;
}

Object::~Object() {
    // Handles may keep the slot alive longer than the object, so it must stop pointing here.
    slot_->target = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (Scene* s = Scene::Current()) {
        if (delay <= 0) obj->destroyRequested_ = true;
        s->RequestDestroy(obj, delay);
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (Scene* s = Scene::Current()) s->DestroyNow(obj);
}

}  // namespace engine
