#pragma once
// The barricade at the defence line shows what the gate has left: its pieces (planks, sandbags,
// wire) break away in their order as hearts are lost, and all stand again when the health is
// restored (a new level, a continue).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BarricadeDamage final : public engine::Component {
    PM_COMPONENT(BarricadeDamage)
public:
    // In the order they break: the first goes with the first heart lost.
    std::vector<engine::Ref<engine::GameObject>> Pieces;

    // Shows the pieces a gate of `health` hearts (of the full health) still has.
    void OnHealthChanged(const int& health);
    // How many of `pieces` stand at `health` of `maxHealth` hearts.
    static int Standing(int pieces, int health, int maxHealth);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
