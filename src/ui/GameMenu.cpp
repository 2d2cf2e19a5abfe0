#include "ui/GameMenu.h"

#include "platform/resources/NamedRoots.h"
#include "platform/resources/Reflector.h"

// Null both when no controller is alive and when Instance holds another GameFlow type, so callers
// test the result before using it.
GameMenu* GameMenu::Live() {
    return dynamic_cast<GameMenu*>(Instance);
}

// The flow's transitions come with the flow controller; until then a sub-level
// end and a loss only move the state.
void GameMenu::ToWin() {
    state = GameState::Win;
}

void GameMenu::ToLost() {
    state = GameState::Lost;
}

void GameMenu::AddLevelCacheCoin(int count) {
    Coin += count;
}

void GameMenu::AddLevelCacheDiamond(int count) {
    Diamond += count;
}

void GameMenu::Reflect(engine::Reflector& r) {
    GameFlow::Reflect(r);
}

void GameMenu::RegisterNamedRoot() {
    // Instance is looked up on each use instead of being captured, so the root follows a menu that
    // gets replaced and yields nothing while none is alive. Reflect is virtual, so the call also
    // reaches the fields that GameMenu adds.
    engine::NamedRoots::Register("GameMenu", [](engine::Reflector& r) {
        if (Instance != nullptr) Instance->Reflect(r);
    });
}
