#pragma once
// The scene menu: "random" and every battle scene, bought with diamonds and chosen
// as the background of the battles that follow.
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "ui/menus/PurchaseMenu.h"

class SceneMenu : public PurchaseMenu {
    PM_COMPONENT(SceneMenu)
public:
    engine::Ref<engine::Text> TextProgress;
    // What the cards are called: entry 0 the random card's, entry i scene i - 1's (an id beyond
    // the list shows the id).
    std::vector<std::string> SceneNames;

    SceneMenu() : PurchaseMenu(3.f) {}
    void OnSelectedItem(int index) override;
    void OnClickBtnBack() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void Build() override;

private:
    void ShowProgress();
};
