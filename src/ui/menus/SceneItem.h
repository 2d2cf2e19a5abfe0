#pragma once
// One entry of the scene menu: index 0 is "random", index i >= 1 the catalogue's
// scene i - 1, locked until bought with diamonds once the level is reached.
#include <optional>
#include <string>

#include "data/SceneBGUnlockInfo.h"
#include "ui/menus/PurchaseItem.h"

class SceneItem : public PurchaseItem {
    PM_COMPONENT(SceneItem)
public:
    std::string SceneId;
    std::optional<SceneBGUnlockInfo> UnlockInfo;
    engine::Ref<engine::Image> SceneIcon;
    engine::Ref<engine::Text> TextName;

    void Init(int index, const std::string& id, PurchaseMenu* menu);
    // The name under the picture, so a player can tell the scenes apart by more than colour.
    void ShowName(const std::string& name);
    void OnClick() override;
    void CompletePurchase() override;

    void Reflect(engine::Reflector& r) override;
};
