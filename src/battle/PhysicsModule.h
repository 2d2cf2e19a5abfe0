#pragma once
// Registers the components of the enemies' ragdoll and IK.
void RegisterPhysicsModule();
