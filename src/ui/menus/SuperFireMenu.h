#pragma once
// The super fire menu: a row of every super fire, bought with diamonds and chosen
// for the battles that follow. A locked choice shakes the panel.
#include "ui/menus/PurchaseMenu.h"

class SuperFireMenu : public PurchaseMenu {
    PM_COMPONENT(SuperFireMenu)
public:
    SuperFireMenu() : PurchaseMenu(10.f) {}
    void OnSelectedItem(int index) override;
    void OnClickBtnBack() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void Build() override;
};
