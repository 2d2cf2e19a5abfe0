/*
 * Binds a weapon's aiming values to names, so that a Reflector can reach each one.
 */
#include "player/AimScript.h"

#include "platform/core/Reflector.h"

void AimScript::Reflect(engine::Reflector& r) {
    r.Field("aimSpeed", aimSpeed);
    r.Field("moveSpeed", moveSpeed);
    r.Field("defaultPosition", defaultPosition);
    r.Field("fovSpeed", fovSpeed);
    r.Field("defaultFov", defaultFov);
}
