/*
 * Listens for health changes from Awake to OnDestroy and switches the pieces on or off to match,
 * recomputing all of them each time, so a rise in health restores them.
 */
#include "battle/BarricadeDamage.h"

#include <algorithm>
#include <cmath>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/Reflector.h"

void BarricadeDamage::Awake() {
    EventDispatcher::AddEventListener(Texts::EventOnHealthChanged, this, &BarricadeDamage::OnHealthChanged);
}

void BarricadeDamage::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnHealthChanged, this,
                                         &BarricadeDamage::OnHealthChanged);
}

// Rounds up, so a piece stands as long as some health is left: 5 pieces at 2 of 3 hearts give
// 3.33, thus 4. Health outside the range is clamped, and without a valid maximum everything
// stands.
int BarricadeDamage::Standing(int pieces, int health, int maxHealth) {
    if (maxHealth <= 0) return pieces;
    const float left = static_cast<float>(std::clamp(health, 0, maxHealth)) / static_cast<float>(maxHealth);
    return static_cast<int>(std::ceil(left * static_cast<float>(pieces)));
}

void BarricadeDamage::OnHealthChanged(const int& health) {
    const int count = static_cast<int>(Pieces.size());
    const int broken = count - Standing(count, health, StaticDatas::MaxHealth);
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* piece = Pieces[static_cast<size_t>(i)].get()) piece->SetActive(i >= broken);
}

void BarricadeDamage::Reflect(engine::Reflector& r) {
    r.Field("Pieces", Pieces);
}
