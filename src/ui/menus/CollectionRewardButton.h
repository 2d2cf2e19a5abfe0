#pragma once
// One reward of a collection box: locked with its progress (won layouts of the
// target), claimable, or claimed. Claiming diamonds flies them to the counter,
// credits them and opens the reward popup.
#include <string>

#include "data/CollectionRewardInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/CollectionRewardState.h"

class CollectionRewardButton : public engine::Component {
    PM_COMPONENT(CollectionRewardButton)
public:
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::GameObject> ImgMask, ImgGet;
    engine::Ref<engine::Text> TextCurrent, TextTarget, TextCount;
    CollectionRewardState State = CollectionRewardState::Locked;
    CollectionRewardInfo RewardInfo;
    std::string CollectionId;
    int UnlockedCount = 0;
    int RewardIndex = 0;

    void Init(const std::string& collectionId, bool claimed, int unlockedCount,
              const CollectionRewardInfo& reward, int index);
    // Claimed elsewhere meanwhile (the post-win check): shows it as claimed.
    void Refresh(bool claimed);
    void OnClick();

    void Reflect(engine::Reflector& r) override;

private:
    void ShowState();
};
