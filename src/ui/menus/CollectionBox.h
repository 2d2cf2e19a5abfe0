#pragma once
// One collection in the collection menu: a tile per layout and a button per reward.
#include <vector>

#include "data/CollectionInfo.h"
#include "platform/core/Component.h"
#include "ui/menus/CollectionRewardButton.h"

class CollectionBox : public engine::Component {
    PM_COMPONENT(CollectionBox)
public:
    engine::Ref<engine::Transform> ItemContent, RewardContent;
    std::string ItemPrefab = "UIPrefab/Collection/CollectionItem";
    std::string RewardPrefab = "UIPrefab/Collection/CollectionRewardButton";
    CollectionInfo collectionInfo;
    int unlockedCount = 0;

    void Init(const CollectionInfo& collection);
    // Re-reads which rewards were granted (the post-win check may grant them meanwhile).
    void RefreshRewards();
    const std::vector<engine::Ref<CollectionRewardButton>>& Rewards() const { return rewards_; }

    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Ref<CollectionRewardButton>> rewards_;
};
