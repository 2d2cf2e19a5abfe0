#pragma once
// Registers every game component type so that prefabs and scenes can create them.
void RegisterGameComponents();
