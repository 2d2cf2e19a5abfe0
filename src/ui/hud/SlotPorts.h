#pragma once
// Small helpers the slot widgets share over FlowPorts.
#include <string>

namespace SlotPorts {
// The weapon shown in a slot: the offered trial weapon on the chosen trial slot, else the slot's own.
std::string WeaponOf(int slot);
bool Owned(int slot);
// Selects a slot through the saved game; without one the selection is announced directly.
void Select(int slot);
bool IsRegular(int slot);
}  // namespace SlotPorts
