#pragma once
// A snapping carousel on a scroll view: when a drag ends the row glides so that the
// child nearest the centre rests in the middle, and children grow as they near it.
// The content's layout (one row or column, or a grid) gives the rest positions.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/ScrollDir_UGUI.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class CenterOnChild_UGUI final : public engine::Component,
                                 public engine::IBeginDragHandler,
                                 public engine::IEndDragHandler {
    PM_COMPONENT(CenterOnChild_UGUI)
public:
    ScrollDir_UGUI Dir = ScrollDir_UGUI::Horizontal;
    float MoveTime = 0.2f;
    float MaxScale = 3.f;
    // Each activation centres the player's avatar; a row that chooses its own centre turns this off.
    bool CenterAvatarOnEnable = true;
    std::vector<float> _childrenPos;
    int _curCenterChildIndex = -1;
    float _targetPos = 0.f;
    std::function<void()> ActionOnBeginDrag;
    std::function<void(int)> ActionOnEndDrag;

    // Glides the row until child `index` rests in the middle, and reports it (ActionOnEndDrag).
    void SetCenterChild(int index);
    engine::GameObject* CurCenterChildItem() const;
    // Recomputes the rest positions from the laid-out view and the row's children; every move does.
    void RefreshChildrenPos();

    // Content positions that centre each child of a row or column: `sizes` along the axis,
    // `lead` the layout's padding before the first child, `view` the scroll view's length.
    static std::vector<float> ListPositions(ScrollDir_UGUI dir, const std::vector<float>& sizes,
                                            float spacing, float view, float lead);
    // The same for a grid of equal cells: one position per child, cell after cell along the axis.
    static std::vector<float> GridPositions(ScrollDir_UGUI dir, int count, float cell, float spacing,
                                            float view, float lead);
    // The position nearest `current`, the first on ties; -1 for none.
    static int NearestIndex(const std::vector<float>& positions, float current);
    // Scale of a child `distance` away from the centre: MaxScale at it, 1 from one child size away.
    static float ChildScale(float distance, float childSize, float maxScale);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::RectTransform* Content() const;
    engine::RectTransform* View() const;
    float ContentPos() const;
    void SetContentPos(float v);

    engine::Ref<engine::ScrollRect> scroll_;
    engine::Tween move_;
};
