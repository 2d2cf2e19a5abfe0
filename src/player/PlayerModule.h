#pragma once
// Registers the player's components (controller, aiming, crosshair, weapons,
// projectiles, shakers) with the component registry. Idempotent; call once at start-up.
void RegisterPlayerModule();
