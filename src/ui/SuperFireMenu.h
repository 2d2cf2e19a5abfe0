#pragma once
// The super fire menu: a row of every super fire, bought with diamonds and chosen
// for the battles that follow. A locked choice shakes the panel.
#include <vector>

#include "platform/core/Component.h"
#include "ui/MenuShake.h"

class SuperFireItem;

class SuperFireMenu : public engine::Component {
    PM_COMPONENT(SuperFireMenu)
public:
    engine::Ref<engine::GameObject> ScrollView;
    engine::Ref<engine::Transform> ScrollContent;
    int selectedIndex = 0;
    MenuShake shake{0.2f, 10.f};

    void OnSelectedItem(int index);
    void OnClickLock();
    void OnClickBtnBack();
    const std::vector<engine::Ref<SuperFireItem>>& Items() const { return items_; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Build();
    void MarkSelected();
    std::vector<engine::Ref<SuperFireItem>> items_;
    bool built_ = false;
};
