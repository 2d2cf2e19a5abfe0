#pragma once
// Registers what the flow and menus offer by name: their component types (so
// scenes and prefabs can create them) and the named root GameMenu (so the
// automation driver can read and set its fields). Idempotent; call once at start-up.
void RegisterMenuModule();
