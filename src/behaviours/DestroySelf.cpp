/*
 * Start hands the whole delay to Destroy, so later changes to lifeLine have no effect.
 */
#include "behaviours/DestroySelf.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

void DestroySelf::Start() {
    engine::Object::Destroy(gameObject(), lifeLine);
}

void DestroySelf::Reflect(engine::Reflector& r) {
    r.Field("lifeLine", lifeLine);
}
