#pragma once
// The root of a screen-space UI tree. A root canvas covers the screen: its
// world space is screen pixels (bottom-left origin, y up), and its children are
// laid out in canvas units, which the scaler maps to pixels. A canvas nested in
// another only changes the sorting order of its subtree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class RectTransform;
class ScreenProjector;

class Canvas final : public Component {
    PM_COMPONENT(Canvas)
public:
    // Higher orders draw later (over lower ones) and receive the pointer first.
    int sortingOrder = 0;
    // A nested canvas uses its own sortingOrder only when this is set.
    bool overrideSorting = false;

    // The camera that shows this canvas; none for a plain overlay. Only components
    // that implement ScreenProjector are taken.
    void setWorldCamera(Component* camera);
    const ScreenProjector* worldCamera() const;

    bool isRootCanvas() const;
    // The order this canvas draws with, following nested canvases up to the root.
    int EffectiveSortingOrder() const;
    // Canvas units to screen pixels, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;

    // Covers `screenSize` pixels and lays out the whole tree under this canvas.
    void Layout(const Vector2& screenSize);

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();

    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Component> camera_;
    float scaleFactor_ = 1.f;
};

}  // namespace engine
