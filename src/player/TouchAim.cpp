/*
 * Turns pointer movement into aim deltas. A press stores the starting position, each later frame
 * with movement passes the difference to UpdateAim and makes the present position the new base,
 * and a release ends the drag.
 */
#include "player/TouchAim.h"

#include "battle/GameWorld.h"
#include "common/GameFlow.h"
#include "platform/core/Reflector.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

using namespace engine;

namespace {

// Prefers the world's player controller; the current one serves when there is no world or its
// controller is of another type.
PlayerController* Player() {
    if (GameWorld::Instance)
        if (auto* p = dynamic_cast<PlayerController*>(GameWorld::Instance->PlayerCtrl())) return p;
    return PlayerController::Current();
}

}  // namespace

void TouchAim::Update() {
    if (!GameFlow::Instance || GameFlow::Instance->state != GameState::Playing) return;
    const Vector2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        _previousMouseDown = true;
        _previousMousePosition = position;
    } else if (Input::GetMouseButtonUp(0)) {
        _previousMouseDown = false;
        _previousMousePosition = Vector2(0, 0);
    } else if (_previousMouseDown && position != _previousMousePosition) {
        if (PlayerController* player = Player()) player->UpdateAim(position - _previousMousePosition);
        // The base moves on even when no player took the delta, so the skipped movement is not
        // added to a later one.
        _previousMousePosition = position;
    }
}

void TouchAim::Reflect(Reflector& r) {
    r.Field("_previousMouseDown", _previousMouseDown);
    r.Field("_previousMousePosition", _previousMousePosition);
}
