/*
 * Decides whether a UI object may be used by walking up its parents, and lets animation clips
 * drive the group's alpha.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        // UI objects answer from their cached siblings; buttons ask every frame.
        RectTransform* rt = RectTransform::Of(t->gameObject());
        const CanvasGroup* g = rt ? rt->siblings().canvasGroup : t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignoreParentGroups included, so the groups above
        // it still count.
        if (!g || !g->enabled()) continue;
        // Tested before ignoreParentGroups, which shuts out the groups above but not this group's
        // own refusal.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
