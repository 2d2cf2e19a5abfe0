#pragma once
// Registers what the game-data side offers by name: the component type of the
// configuration service (so start-up objects can create it) and the named roots
// StaticDatas and GameDataManager (so the automation driver can read and set their
// fields). Idempotent; call once at start-up.
void RegisterDataModule();
