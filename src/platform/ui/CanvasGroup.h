#pragma once
// Fades, disables or makes click-through a whole UI subtree at once (panels
// that fade in, dialogs that lock the screen behind them).
#include "platform/animation/AnimatedFloatTarget.h"
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup final : public Component, public AnimatedFloatTarget {
    PM_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;           // multiplies the alpha of everything below
    bool interactable = true;    // false: buttons below do not respond
    bool blocksRaycasts = true;  // false: the pointer passes through everything below
    bool ignoreParentGroups = false;

    // Whether the groups from `go` up allow interaction.
    static bool AllowsInteraction(const GameObject* go);

    // Panel clips fade a whole group through its "alpha".
    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
