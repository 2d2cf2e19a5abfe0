#pragma once
// One super fire of the super fire menu: locked until bought with diamonds once the
// player's level reaches its unlock level, selectable when unlocked; its price turns
// red while the diamonds do not reach it.
#include <string>

#include "data/SuperFireInfo.h"
#include "ui/menus/PurchaseItem.h"

class SuperFireItem : public PurchaseItem {
    PM_COMPONENT(SuperFireItem)
public:
    std::string SuperFireId;
    SuperFireInfo UnlockInfo;
    engine::Ref<engine::Image> SuperFireIcon;
    engine::Ref<engine::Text> TextDiamond, TextName;

    void Init(int index, const std::string& id, PurchaseMenu* menu);
    void OnClick() override;
    void CompletePurchase() override;
    void RefreshPriceColour();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdateItem();
};
