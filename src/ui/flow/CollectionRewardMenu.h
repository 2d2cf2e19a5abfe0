#pragma once
// The popup after a collection reward (claimed in the menu or granted after a win):
// it shows the diamonds and offers a paid spin of the reward wheel.
#include "data/CollectionRewardInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CollectionRewardMenu : public engine::Component {
    PM_COMPONENT(CollectionRewardMenu)
public:
    engine::Ref<engine::GameObject> CollectionRewardPanel, ImgCannonIcon, ImgDiamondIcon, ButtonEquipCannon,
        ButtonSpinWheel;
    engine::Ref<engine::Text> TextDiamondCount;
    CollectionRewardInfo currentRewardInfo;

    void OnShowCollectionReward(CollectionRewardInfo reward);
    void OnClickCloseRewardPanel(bool ignoreWinPanel);
    void OnClickBtnSpinWheel();
    void OnClickBtnEquipNow();

    void Reflect(engine::Reflector& r) override;

    // The reward pop-up is on screen (the post-win check hides the win panel behind it).
    static bool IsShowing();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CollectionRewardMenu* live_ = nullptr;
};
