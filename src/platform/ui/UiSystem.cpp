/*
 * Keeps one flat list of graphics, built from the canvas trees, and uses it both for drawing and
 * for finding what lies under the pointer. Layout rebuilds and sorts the list, Fill walks it
 * forwards so later entries land on top, and Raycast walks it backwards so the topmost one wins.
 * The list holds plain pointers and describes the last Layout, so changes made since then show
 * only after another one.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
UiSystem*& CurrentSlot() {
    static UiSystem* current = nullptr;
    return current;
}
// Touching edges count as overlap: spans 0 to 10 and 10 to 20 overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}
}  // namespace

UiSystem::UiSystem() {
    CurrentSlot() = this;
    events_.SetRaycaster([this](const Vector2& p) { return Raycast(p); });
    events_.SetLayoutRefresher([this] { Layout(); });
    UiDrawList::SetBuilder([this](UiDrawList& list) {
        LayoutForRender();
        Fill(list);
    });
}

// A newer UiSystem may have taken over the slot and the draw list builder. Only the current one
// clears them, so destroying an older system leaves the newer one drawing.
UiSystem::~UiSystem() {
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
        UiDrawList::SetBuilder(nullptr);
    }
}

UiSystem* UiSystem::current() {
    return CurrentSlot();
}

Vector2 UiSystem::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiSystem::OnBeginFrame() {
    // Must come before ProcessInput, whose raycasts read the list built here. It also runs when
    // input feeding is off.
    Layout();
    if (!feedFromInput) return;
    events_.ProcessInput();
    if (Input::GetKeyDown(KeyCode::Escape)) BackKey::Press(*this);
}

void UiSystem::LayoutForRender() {
    // The layout from the start of the frame misses what Update changed: lay out again, once, when
    // the renderer asks for the draw list. With nothing drawing (headless) there is no second layout;
    // whoever reads the layout after Update lays out first (see DrawnCheck).
    if (renderLayoutFrame_ == Time::frameCount()) return;
    Layout();
    renderLayoutFrame_ = Time::frameCount();
}

void UiSystem::Layout() {
    roots_.clear();
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    const Vector2 screen = screenSize();
    items_.clear();
    for (Canvas* c : roots_) {
        c->Layout(screen);
        Transform* t = c->transform();
        const glm::mat4 parentToWorld = t->parent() ? t->parent()->localToWorldMatrix() : glm::mat4(1.f);
        // Each root starts unclipped, fully opaque and taking the pointer. A canvas without a
        // parent passes null instead of an identity matrix.
        Collect(t, {c->sortingOrder, false, {}, 1.f, true}, t->parent() ? &parentToWorld : nullptr);
    }
    // Canvas order first; within an order, the hierarchy's draw order (stable by sequence).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

// Walks depth first and lists an object's graphics before its children's, so children draw over
// their parent. `in` is passed by value: what an object changes reaches its own subtree but not
// its siblings. An inactive object ends the walk for everything below it.
void UiSystem::Collect(Transform* t, Inherited in, const glm::mat4* parentToWorld) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // The same product, in the same order, as localToWorldMatrix() makes walking up.
    const glm::mat4 toWorld = parentToWorld ? *parentToWorld * t->localMatrix() : t->localMatrix();
    if (RectTransform* rt = RectTransform::Of(go)) {
        const RectTransform::Siblings& sib = rt->siblings();
        if (const Canvas* nested = sib.canvas; nested && nested->enabled() && nested->overrideSorting)
            in.order = nested->sortingOrder;
        if (const CanvasGroup* group = sib.canvasGroup; group && group->enabled()) {
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
            // ignores its parents. Blocking, once turned off, stays off below unless a group
            // ignores its parents.
            in.alpha = group->ignoreParentGroups ? group->alpha : in.alpha * group->alpha;
            in.blocks = (in.blocks || group->ignoreParentGroups) && group->blocksRaycasts;
        }
        if (const RectMask2D* mask = sib.mask; mask && mask->enabled()) {
            const Rect r = rt->WorldRect(toWorld);
            in.clip = in.clipped ? in.clip.Intersect(r) : r;
            in.clipped = true;
        }
        const Rect bounds = sib.graphics.empty() ? Rect{} : rt->WorldRect(toWorld);
        // Whatever lies wholly outside its mask neither draws nor takes the pointer.
        const bool visible = !in.clipped || Overlaps(bounds, in.clip);
        for (Graphic* g : sib.graphics) {
            if (!g->enabled()) continue;
            // Items carry no alpha, so it has to be on the graphic before Fill calls Populate.
            g->groupAlpha = in.alpha;
            items_.push_back({g, in.order, static_cast<int>(items_.size()), in.clipped, in.clip, bounds,
                              visible, in.blocks});
        }
    }
    for (Transform* child : t->children()) Collect(child, in, &toWorld);
}

void UiSystem::Fill(UiDrawList& list) {
    for (const Item& it : items_) {
        if (!it.visible) continue;
        UiDrawState state;
        state.sortingOrder = it.order;
        state.clipEnabled = it.clipped;
        state.clipRect = {it.clip.x, it.clip.y, it.clip.width, it.clip.height};
        it.graphic->Populate(list, state);
    }
}

// The cheap tests run first and HitTest decides last. Whether a graphic is active is asked again
// here because it may have changed since the layout. A graphic that fails a test lets the point
// through to those beneath it.
Graphic* UiSystem::Raycast(const Vector2& p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->visible || !it->blocks || !it->bounds.Contains(p)) continue;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (g->HitTest(p)) return g;
    }
    return nullptr;
}

}  // namespace engine
