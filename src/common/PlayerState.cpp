#include "common/PlayerState.h"

PlayerState& PlayerState::Current() {
    static PlayerState state;
    return state;
}
