#pragma once
// Registers what the game-data side offers by name: the component types of the
// configuration service and the flow controller (so start-up objects and scenes can
// create them) and the named roots StaticDatas, GameDataManager and GameMenu (so the
// automation driver can read and set their fields). Idempotent; call once at start-up.
void RegisterDataModule();
