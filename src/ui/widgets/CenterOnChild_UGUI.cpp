/*
 * Snaps a scroll list so that one child sits in the middle of the view, and enlarges children as
 * they near it. RefreshChildrenPos works out, for each active child, the content position that
 * centres it; SetCenterChild moves the content to one of these, by tween or at once. A drag stops
 * the move, and its end picks the nearest child. Update rescales the children from where they are
 * now, so drags and tweens look alike.
 */
#include "ui/widgets/CenterOnChild_UGUI.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "common/GameFlow.h"
#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

// The macro maps an unrecognised JSON value to the first pair, so a misspelt direction loads as
// Horizontal.
NLOHMANN_JSON_SERIALIZE_ENUM(ScrollDir_UGUI, {{ScrollDir_UGUI::Horizontal, "Horizontal"},
                                              {ScrollDir_UGUI::Vertical, "Vertical"}})

namespace {
int Axis(ScrollDir_UGUI dir) {
    return dir == ScrollDir_UGUI::Horizontal ? 0 : 1;
}
}  // namespace

// Returns the content position that centres each child. For sizes {100, 200}, spacing 10, view 400
// and lead 0, the horizontal list is 400/2 - 100/2 = 150, then 150 - (10 + 100 + 50) = -10; the
// vertical one has the signs reversed, -150 and 10. Lead, the padding before the first child,
// shifts all positions alike because each builds on the one before.
std::vector<float> CenterOnChild_UGUI::ListPositions(ScrollDir_UGUI dir, const std::vector<float>& sizes,
                                                     float spacing, float view, float lead) {
    std::vector<float> out;
    out.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (dir == ScrollDir_UGUI::Horizontal) {
            // The row moves left (content x falls) to bring later children to the middle.
            out.push_back(i == 0 ? view / 2 - sizes[0] / 2 - lead
                                 : out.back() - (spacing + sizes[i] / 2 + sizes[i - 1] / 2));
        } else {
            // The column moves up (content y grows) to bring later children to the middle.
            out.push_back(i == 0 ? sizes[0] / 2 - view / 2 + lead
                                 : out.back() + spacing + sizes[i] / 2 + sizes[i - 1] / 2);
        }
    }
    return out;
}

std::vector<float> CenterOnChild_UGUI::GridPositions(ScrollDir_UGUI dir, int count, float cell, float spacing,
                                                     float view, float lead) {
    // A grid is treated as a single line of equal cells. A negative count is raised to 0 first,
    // since the cast to an unsigned size would make it huge.
    return ListPositions(dir, std::vector<float>(static_cast<std::size_t>(std::max(count, 0)), cell), spacing,
                         view, lead);
}

// Ties go to the earlier child: for positions {150, -10}, current 60 gives 1 (70 against 90),
// while 70 is equally far from both and gives 0. An empty list gives -1, which SetCenterChild
// ignores.
int CenterOnChild_UGUI::NearestIndex(const std::vector<float>& positions, float current) {
    int best = -1;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (best < 0 ||
            std::abs(positions[i] - current) < std::abs(positions[static_cast<std::size_t>(best)] - current))
            best = static_cast<int>(i);
    return best;
}

// Falls linearly from maxScale at the middle to 1 at one child size away: for size 200 and
// maxScale 1.5, a distance of 100 gives 1.25. A child without size stays at 1.
float CenterOnChild_UGUI::ChildScale(float distance, float childSize, float maxScale) {
    const float d = childSize > 0 ? std::abs(distance) / childSize : 1.f;
    return 1.f + (1.f - std::clamp(d, 0.f, 1.f)) * (maxScale - 1.f);
}

void CenterOnChild_UGUI::Awake() {
    scroll_ = GetComponent<engine::ScrollRect>();
    if (!scroll_) {
        spdlog::error("错误：ScrollRect为空");
        return;
    }
    // The carousel brings the first and last children to the middle, past the clamped ends.
    scroll_->movementType = engine::ScrollRect::MovementType::Unrestricted;
    RefreshChildrenPos();
}

engine::RectTransform* CenterOnChild_UGUI::Content() const {
    return scroll_ ? scroll_->content.get() : nullptr;
}

engine::RectTransform* CenterOnChild_UGUI::View() const {
    if (!scroll_) return nullptr;
    if (engine::RectTransform* v = scroll_->viewport.get()) return v;
    return GetComponent<engine::RectTransform>();
}

void CenterOnChild_UGUI::RefreshChildrenPos() {
    // Cleared before the checks, so a failed refresh leaves no stale positions and SetCenterChild
    // then refuses any index.
    _childrenPos.clear();
    engine::RectTransform* content = Content();
    engine::RectTransform* view = View();
    if (!content || !view) return;
    const int axis = Axis(Dir);
    const float viewSize = view->CurrentSize()[axis];
    engine::GameObject* go = content->gameObject();
    std::vector<float> sizes;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        engine::GameObject* child = content->transform()->GetChild(i)->gameObject();
        // Inactive children take no index. CurCenterChildItem skips them too, and the two must
        // agree.
        if (!child->activeSelf()) continue;
        if (auto* rt = engine::RectTransform::Of(child)) sizes.push_back(rt->CurrentSize()[axis]);
    }
    auto* row = go->GetComponent<engine::HorizontalLayoutGroup>();
    auto* column = go->GetComponent<engine::VerticalLayoutGroup>();
    auto* grid = go->GetComponent<engine::GridLayoutGroup>();
    if (!row && !column && !grid) {
        spdlog::error("错误：LayoutGroup Component为空");
        return;
    }
    // A grid serves either direction and uses its cell size, the children giving just the count. A
    // row or column must match Dir.
    if (grid) {
        const float lead = axis == 0 ? grid->padding.left : grid->padding.top;
        _childrenPos = GridPositions(Dir, static_cast<int>(sizes.size()), grid->cellSize[axis],
                                     grid->spacing[axis], viewSize, lead);
    } else if (Dir == ScrollDir_UGUI::Horizontal && row) {
        _childrenPos = ListPositions(Dir, sizes, row->spacing, viewSize, row->padding.left);
    } else if (Dir == ScrollDir_UGUI::Vertical && column) {
        _childrenPos = ListPositions(Dir, sizes, column->spacing, viewSize, column->padding.top);
    } else {
        spdlog::error(Dir == ScrollDir_UGUI::Vertical
                          ? "错误：Vertical ScrollView正在使用HorizontalLayoutGroup"
                          : "错误：Horizontal ScrollView正在使用VerticalLayoutGroup");
    }
}

void CenterOnChild_UGUI::OnEnable() {
    if (!CenterAvatarOnEnable) return;
    const auto& ids = GameDataManager::PlayerAvatarIds;
    const auto it = std::find(ids.begin(), ids.end(), GameFlow::Current().player.CurrentAvatarId);
    // The avatar's place in PlayerAvatarIds is used as the child index, so the active children
    // must stand in the same order.
    if (it != ids.end()) SetCenterChild(static_cast<int>(it - ids.begin()));
}

float CenterOnChild_UGUI::ContentPos() const {
    engine::RectTransform* content = Content();
    return content ? content->anchoredPosition()[Axis(Dir)] : 0.f;
}

void CenterOnChild_UGUI::SetContentPos(float v) {
    if (engine::RectTransform* content = Content()) {
        engine::Vector2 p = content->anchoredPosition();
        p[Axis(Dir)] = v;
        content->setAnchoredPosition(p);
    }
}

void CenterOnChild_UGUI::SetCenterChild(int index) {
    // Taken again at every move: the view's size is known only once it has been laid out,
    // and a rebuilt row may hold other children.
    RefreshChildrenPos();
    if (index < 0 || index >= static_cast<int>(_childrenPos.size())) return;
    _curCenterChildIndex = index;
    _targetPos = _childrenPos[static_cast<std::size_t>(index)];
    // The old tween and the scroll's own momentum must both stop, or they would go on moving the
    // content against the new move.
    move_.Kill();
    if (scroll_) scroll_->StopMovement();
    if (engine::TweenSystem::Current() == nullptr || MoveTime <= 0) {
        SetContentPos(_targetPos);
    } else {
        move_ = engine::Tweens::Float([this] { return ContentPos(); }, [this](float v) { SetContentPos(v); },
                                      _targetPos, MoveTime)
                    .SetEase(engine::Ease::InSine)
                    .SetTarget(gameObject());
    }
    // Runs for any accepted index, not just after a drag, and when the move begins rather than
    // when it arrives.
    if (ActionOnEndDrag) ActionOnEndDrag(index);
}

void CenterOnChild_UGUI::OnBeginDrag(engine::PointerEventData&) {
    // A tween still running would pull the content away from the finger. With the index at -1,
    // CurCenterChildItem returns null during the drag.
    move_.Kill();
    _curCenterChildIndex = -1;
    if (ActionOnBeginDrag) ActionOnBeginDrag();
}

void CenterOnChild_UGUI::OnEndDrag(engine::PointerEventData&) {
    // NearestIndex needs current positions before SetCenterChild makes its own refresh.
    RefreshChildrenPos();
    SetCenterChild(NearestIndex(_childrenPos, ContentPos()));
}

engine::GameObject* CenterOnChild_UGUI::CurCenterChildItem() const {
    engine::RectTransform* content = Content();
    if (!content || _curCenterChildIndex < 0) return nullptr;
    int seen = 0;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        engine::GameObject* child = content->transform()->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (seen++ == _curCenterChildIndex) return child;
    }
    return nullptr;
}

void CenterOnChild_UGUI::Update() {
    engine::RectTransform* content = Content();
    engine::RectTransform* view = View();
    if (!content || !view) return;
    const int axis = Axis(Dir);
    const float middle = view->rect().center()[axis];
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        engine::Transform* child = content->transform()->GetChild(i);
        auto* rt = engine::RectTransform::Of(child->gameObject());
        if (!rt || !child->gameObject()->activeSelf()) continue;
        // The child's middle in the scroll view's space, whatever the pivots of the row and the child.
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // Taking the middle into the view's space makes it comparable with the view's own centre,
        // whatever the canvas scale.
        const engine::Vector3 mid =
            view->transform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
        const float scale = ChildScale(mid[axis] - middle, rt->CurrentSize()[axis], MaxScale);
        child->setLocalScale({scale, scale, scale});
    }
}

void CenterOnChild_UGUI::Reflect(engine::Reflector& r) {
    r.Field("Dir", Dir);
    r.Field("MoveTime", MoveTime);
    r.Field("MaxScale", MaxScale);
    r.Field("CenterAvatarOnEnable", CenterAvatarOnEnable);
    r.Field("_childrenPos", _childrenPos);
    r.Field("_curCenterChildIndex", _curCenterChildIndex);
    r.Field("_targetPos", _targetPos);
    r.Method("SetCenterChild", [this](const nlohmann::json& a) {
        SetCenterChild(a.at(0).get<int>());
        return nlohmann::json();
    });
}
