#pragma once
// What the super fire and scene menus share: a row of entries built on the first
// opening, one of them selected, a shake that answers a locked choice, and the way
// back to the main menu.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "ui/menus/PurchaseItem.h"
#include "ui/widgets/MenuShake.h"

class PurchaseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> ScrollView;
    engine::Ref<engine::Transform> ScrollContent;
    int selectedIndex = 0;
    MenuShake shake;

    virtual void OnSelectedItem(int index) = 0;
    virtual void OnClickBtnBack() = 0;
    void OnClickLock();
    const std::vector<engine::Ref<PurchaseItem>>& Items() const { return items_; }

protected:
    explicit PurchaseMenu(float shakeLevel) { shake.ShakeLevel = shakeLevel; }
    void OnEnable() override;
    void Update() override;

    virtual void Build() = 0;
    // `count` entries from the template under ScrollContent, each named and initialised by
    // `make`; then the selected one is marked and the row shown.
    void BuildRow(std::string_view prefab, int count,
                  const std::function<PurchaseItem*(engine::GameObject&, int)>& make);
    void MarkSelected();
    // Hides the menu, saves and shows the main menu.
    void ReturnToMainMenu();
    void ReflectShared(engine::Reflector& r);

private:
    std::vector<engine::Ref<PurchaseItem>> items_;
    bool built_ = false;
};
