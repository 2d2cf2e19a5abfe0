/*
 * Finds the rigid body once in Awake and applies the current Force on each physics step; without a
 * body nothing happens.
 */
#include "battle/AddsustainingForce.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody.h"

void AddsustainingForce::Awake() {
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
}

void AddsustainingForce::FixedUpdate() {
    if (engine::Rigidbody* body = body_.get()) body->AddForce(Force);
}

void AddsustainingForce::Reflect(engine::Reflector& r) {
    r.Field("Force", Force);
}
