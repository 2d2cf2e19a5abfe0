#pragma once

// Registers the saved game's named roots and hooks.
void RegisterProgressModule();
