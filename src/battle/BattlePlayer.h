#pragma once
// What the battle needs of the player controller, which lives above the battle
// (src/player). The controller implements this next to being a component on the
// object tagged "Player"; the battle world finds it there and never includes a
// player header.
#include "platform/core/MathTypes.h"

class BattlePlayer {
public:
    virtual ~BattlePlayer() = default;
    // Back to the state of a fresh battle (aim, weapon, temporary weapon).
    virtual void Restart() = 0;
    // Where blasts around the player are set off.
    virtual engine::Vector3 BattlePosition() const = 0;
};
