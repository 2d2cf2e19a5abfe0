#pragma once
// The scene menu: "random" and every battle scene, bought with diamonds and chosen
// as the background of the battles that follow.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "ui/MenuShake.h"

class SceneItem;

class SceneMenu : public engine::Component {
    PM_COMPONENT(SceneMenu)
public:
    engine::Ref<engine::GameObject> ScrollView;
    engine::Ref<engine::Transform> ScrollContent;
    engine::Ref<engine::Text> TextProgress;
    int selectedIndex = 0;
    MenuShake shake{0.2f, 3.f};

    void OnSelectedItem(int index);
    void OnClickLock();
    void OnClickBtnBack();
    const std::vector<engine::Ref<SceneItem>>& Items() const { return items_; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Build();
    void MarkSelected();
    void ShowProgress();
    std::vector<engine::Ref<SceneItem>> items_;
    bool built_ = false;
};
