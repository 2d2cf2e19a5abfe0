/*
 * Judges whether an object can be seen and pressed, from its graphics, the groups and masks above
 * it, and the draw items of the last layout. Of runs the whole check: it gathers the alpha, the
 * part that can show and that part's centre, then asks CoverAt about that one point. The remaining
 * functions each answer one of these questions and change nothing in the UI.
 */
#include "platform/ui/DrawnCheck.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {
// An object counts as inside itself, which CoverAt relies on for the object's own graphic.
bool IsInside(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

float Area(const Rect& r) {
    return r.width * r.height;
}

// The most opaque graphic the object and its shown children draw, as the last layout faded it.
// A clear touch target that is not a button (a fire area, a backdrop that closes a dialog) is
// found by where it lies, not by its look: it counts as opaque as the groups above it.
float DrawnAlpha(const GameObject* go, bool& drawsAnything) {
    // Kept between calls to reuse its storage, and cleared so that nothing from the last object
    // remains.
    thread_local std::vector<Graphic*> graphics;
    graphics.clear();
    go->GetComponentsInChildren(graphics);
    float best = 0;
    bool touchArea = false;
    drawsAnything = false;
    for (const Graphic* g : graphics) {
        if (!g->enabled()) continue;
        drawsAnything = true;
        best = std::max(best, g->FinalColor().a);
        touchArea = touchArea || (g->gameObject() == go && g->raycastTarget);
    }
    // A clear touch area under a group of alpha 0.8 counts as 0.8. A button gets no such
    // allowance: with nothing visible inside, it stays faded out.
    if (touchArea && best <= DrawnCheck::kMinAlpha && !go->GetComponent<Button>())
        return DrawnCheck::GroupAlpha(go);
    return best;
}
}  // namespace

float DrawnCheck::GroupAlpha(const GameObject* go) {
    float alpha = 1.f;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        const CanvasGroup* g = rt ? rt->siblings().canvasGroup : t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha;
        // The group's own alpha is already multiplied in; only the groups above are left out.
        if (g->ignoreParentGroups) break;
    }
    return alpha;
}

Rect DrawnCheck::ShownPart(GameObject* go) {
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) return {};
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Rect part = rt->WorldRect().Intersect(screen);
    // The walk starts at the object itself, but a mask there changes nothing, as the part already
    // lies within that rectangle.
    for (Transform* t = go->transform(); t; t = t->parent()) {
        RectTransform* up = RectTransform::Of(t->gameObject());
        if (!up) continue;
        if (const RectMask2D* mask = up->siblings().mask; mask && mask->enabled())
            part = part.Intersect(up->WorldRect());
    }
    return part;
}

Graphic* DrawnCheck::CoverAt(const GameObject* go, const Vector2& p) {
    const UiSystem* ui = UiSystem::current();
    if (!ui) return nullptr;
    const auto& items = ui->items();
    // Runs from the last drawn item to the first, so the first one that counts is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->visible || !it->bounds.Contains(p) || (it->clipped && !it->clip.Contains(p))) continue;
        Graphic* g = it->graphic;
        // The items date from the last layout; a graphic switched off since then covers nothing.
        if (!g->isActiveAndEnabled()) continue;
        // The object's own drawing is reached first: nothing lies over it here.
        if (IsInside(g->gameObject(), go)) return nullptr;
        // What lets the pointer through or is nearly clear is no cover, so the search goes on to
        // what lies beneath.
        if (!g->raycastTarget || !it->blocks || g->FinalColor().a <= kMinAlpha || !g->HitTest(p)) continue;
        // A panel the object sits on is drawn before it.
        if (IsInside(go, g->gameObject())) return nullptr;
        return g;
    }
    return nullptr;
}

DrawnCheck DrawnCheck::Of(GameObject* go) {
    DrawnCheck c;
    if (!go || !go->activeInHierarchy()) {
        c.reason = "not active";
        return c;
    }
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) {
        c.reason = "not a UI object";
        return c;
    }
    bool drawsAnything = false;
    c.alpha = DrawnAlpha(go, drawsAnything);
    const Rect rect = rt->WorldRect();
    const Rect part = ShownPart(go);
    // A 100 x 40 rectangle with 30 pixels of its width off the screen gives 2800 / 4000 = 0.7. The
    // guard avoids dividing by zero for an empty rectangle.
    c.shareOnScreen = Area(rect) > 0 ? Area(part) / Area(rect) : 0.f;
    c.centre = part.center();
    // The reason names the first test that fails, so the order matters. An object that draws
    // nothing also has alpha 0, and one without size also has share 0; the more exact reason must
    // come first.
    if (!drawsAnything) {
        c.reason = "draws nothing";
    } else if (c.alpha <= kMinAlpha) {
        c.reason = fmt::format("faded out (alpha {:.2f})", c.alpha);
    } else if (Area(rect) <= 0) {
        c.reason = "has no size";
    } else if (c.shareOnScreen < kMinShareOnScreen) {
        c.reason = fmt::format("only {:.0f} % of it on screen", c.shareOnScreen * 100.f);
    } else if (const Graphic* cover = CoverAt(go, c.centre)) {
        c.reason = "covered at its centre by '" + cover->transform()->HierarchyPath() + "'";
    } else {
        c.drawn = true;
    }
    return c;
}

}  // namespace engine
