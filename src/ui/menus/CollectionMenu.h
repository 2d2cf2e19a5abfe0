#pragma once
// The collection menu: a box per collection, then a closing tile. Built once; each
// time it is shown the reward buttons are refreshed from the granted list, so a
// reward the post-win check granted meanwhile is never paid twice.
#include <vector>

#include "platform/core/Component.h"
#include "ui/menus/CollectionBox.h"

class CollectionMenu : public engine::Component {
    PM_COMPONENT(CollectionMenu)
public:
    engine::Ref<engine::Transform> MainContent;
    std::string CollectionBoxPrefab = "UIPrefab/Collection/CollectionBox";
    std::string CollectionContinuePrefab = "UIPrefab/Collection/CollectionContinue";

    void OnClickBtnBack();
    const std::vector<engine::Ref<CollectionBox>>& Boxes() const { return boxes_; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;

private:
    void Build();
    std::vector<engine::Ref<CollectionBox>> boxes_;
    bool built_ = false;
};
