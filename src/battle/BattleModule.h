#pragma once
// Registers the battle's components and its named root (GameWorld).
void RegisterBattleModule();
