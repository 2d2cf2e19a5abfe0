#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors and
// a pivot. It lives beside the object's Transform: the Transform's local
// position is the truth (tweens and shakers may move it), and the anchored
// position is read from it relative to the anchor reference point. When the
// parent's rectangle changes, the anchored position is kept and the local
// position follows.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class LayoutSizeSource;
class RectMask2D;

class RectTransform final : public Component {
    PM_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(const Vector2& p);
    // Sets anchors, size and position as one placement (what layout groups do).
    void SetPlacement(const Vector2& aMin, const Vector2& aMax, const Vector2& size, const Vector2& anchored);
    // Stretches over the whole parent rectangle.
    void StretchToParent();

    // The rectangle in this object's local space (relative to the pivot), as of the last layout.
    const Rect& rect() const { return rect_; }
    // The size now: the size delta for fixed anchors (also before the first layout), else the laid-out size.
    Vector2 CurrentSize() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&out)[4]) const;
    // World-space bounding rectangle (x, y only).
    Rect WorldRect() const;
    // The same, given this transform's localToWorldMatrix (a walk down the tree has it at hand).
    Rect WorldRect(const glm::mat4& localToWorld) const;

    // Places this rectangle in the parent's local rectangle; called by the layout pass.
    void UpdateLayout(const Rect& parentRect);
    // The rectangle a parent of `parentSize` would give this object.
    Vector2 SizeInParent(const Vector2& parentSize) const;
    // The parent's RectTransform, if the parent is a UI object.
    RectTransform* parentRect() const;

    void Reflect(Reflector& r) override;

    // The UI components beside this one, looked up again only when the object's
    // component list changes (the layout pass reads them every frame).
    struct Siblings {
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* element = nullptr;
        LayoutSizeSource* sizeSource = nullptr;
        Component* sizeSourceComponent = nullptr;
        Canvas* canvas = nullptr;
        RectMask2D* mask = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Siblings& siblings();
    // The RectTransform of an object, or none; cheaper than GetComponent for this final type.
    static RectTransform* Of(const GameObject* go);

protected:
    void Awake() override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    void MoveAnchorReference(const Vector2& ref);

    Rect rect_{-50.f, -50.f, 100.f, 100.f};
    Vector2 anchorRef_{0, 0};
    Rect lastParent_{};
    bool refKnown_ = false;  // anchorRef_ is valid once the object has been laid out
    bool pendingAnchored_ = false;
    Vector2 pendingValue_{0, 0};
    Vector3 pendingLocal_{0, 0, 0};
    Siblings siblings_;
    std::uint64_t siblingsSignature_ = 0;
};

}  // namespace engine
