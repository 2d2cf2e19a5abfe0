/*
 * Dresses one wheel slot from a reward entry and keeps it readable while the wheel turns. Setup
 * sets the icon and lets the reward type decide which text and whether the trial object show,
 * SetHighlighted swaps the background sprite, and KeepUpright cancels the slot's rotation. A part
 * left unset is passed over.
 */
#include "ui/flow/ChunkSlice.h"

#include "platform/core/Reflector.h"

namespace {
void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
}  // namespace

void ChunkSlice::Setup(const RewardItem& item) {
    // The place among the siblings is the index, so reordering the slot objects renumbers them.
    myIndex = static_cast<int>(transform()->GetSiblingIndex());
    rewardType = item.rewardType;
    if (engine::Image* icon = iconSpRend.get()) icon->SetSpritePath(item.rewardSprite);
    engine::GameObject* trial = ImgTrial.get();
    const std::string amount = std::to_string(item.rewardQuantity);
    switch (item.rewardType) {
        case RewardType::Diamond:
        case RewardType::Coin:
        case RewardType::BonusRatio:
            if (trial) trial->SetActive(false);
            Show(valueText.get(), false);
            Show(diamondRatioText.get(), true);
            if (auto* t = diamondRatioText.get()) t->text = amount;
            break;
        case RewardType::SuperFire:
            if (trial) trial->SetActive(true);
            // Emptied rather than hidden, so the text object's active state stays as it was.
            if (auto* t = valueText.get()) t->text.clear();
            Show(diamondRatioText.get(), false);
            break;
        case RewardType::DiamondRatio:
            if (trial) trial->SetActive(false);
            Show(diamondRatioText.get(), true);
            if (auto* t = diamondRatioText.get()) t->text = amount;
            break;
        default:
            break;
    }
}

void ChunkSlice::SetHighlighted(bool on, const std::string& normal, const std::string& highlighted) {
    highlighted_ = on;
    if (engine::Image* bg = spRend.get()) bg->SetSpritePath(on ? highlighted : normal);
}

// A slot turned by 135 degrees gives its parts a local angle of -135, and the two add up to 0. The
// other two axes are set to 0.
void ChunkSlice::KeepUpright(float slotAngle) {
    for (const auto& part : upright)
        if (engine::Transform* t = part.get()) t->setLocalEulerAngles({0, 0, -slotAngle});
}

void ChunkSlice::Reflect(engine::Reflector& r) {
    r.Field("myIndex", myIndex);
    r.Field("rewardType", rewardType);
    r.Field("iconSpRend", iconSpRend);
    r.Field("spRend", spRend);
    r.Field("valueText", valueText);
    r.Field("diamondRatioText", diamondRatioText);
    r.Field("ImgTrial", ImgTrial);
    r.Field("pointCollider", pointCollider);
    r.Field("upright", upright);
    r.Field("highlighted", highlighted_);
}
