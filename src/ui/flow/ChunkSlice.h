#pragma once
// One slot of the reward wheel: its icon, its value text and its three rim points.
#include <string>
#include <vector>

#include "data/RewardItem.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/flow/PointCollider.h"

class ChunkSlice : public engine::Component {
    PM_COMPONENT(ChunkSlice)
public:
    int myIndex = 0;
    RewardType rewardType = RewardType::Diamond;
    engine::Ref<engine::Image> iconSpRend;
    engine::Ref<engine::Image> spRend;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> diamondRatioText;
    engine::Ref<engine::GameObject> ImgTrial;
    std::vector<engine::Ref<PointCollider>> pointCollider;
    // The icon and texts: they turn with the slot but stay upright, so none reads upside down
    // on the lower half of the wheel.
    std::vector<engine::Ref<engine::Transform>> upright;

    // Fills the slot from the wheel setup's entry at its sibling index.
    void Setup(const RewardItem& item);
    void SetHighlighted(bool on, const std::string& normal, const std::string& highlighted);
    bool highlighted() const { return highlighted_; }
    // Turns the upright parts back by the slot's angle on screen (degrees about the view axis).
    void KeepUpright(float slotAngle);

    void Reflect(engine::Reflector& r) override;

private:
    bool highlighted_ = false;
};
