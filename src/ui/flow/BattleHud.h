#pragma once
// What the flow asks of the battle HUD as a level starts, reaches its boss and is won. The
// HUD (ui/hud/BattleHUDPanel) implements it, so the flow never reaches up into the HUD.
#include "platform/core/Component.h"

class BattleHud : public engine::Component {
public:
    // The power-up timers and the automatic-fire toggle as a fresh battle shows them.
    virtual void InitImage() = 0;
    // The boss sub-level begins: the warning band.
    virtual void PlayBossWarnint() = 0;
    // The level numbers and the enemies bar, hidden under the win panel.
    virtual void ShowBattleInfo(bool show) = 0;
};
