/*
 * Fills a scroll list with one item for random and one per scene, and turns clicks into the
 * controller's scene choice. The list is built on the first enable and kept for later ones. Items
 * call OnSelectedItem with their index, where 0 is random and i stands for scene i - 1; an unowned
 * scene starts the shake that Update then advances. Leaving goes through OnClickBtnBack, which
 * shows the main panel again.
 */
#include "ui/SceneMenu.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "data/GameDataManager.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Reflector.h"
#include "platform/resources/Resources.h"
#include "ui/GameMenu.h"
#include "ui/SceneItem.h"

void SceneMenu::OnEnable() {
    transform()->setLocalPosition({0, 0, 0});
    if (!built_) Build();
}

void SceneMenu::ShowProgress() {
    GameMenu* menu = GameMenu::Live();
    // OnSelectedItem refreshes this too, so a purchase, which ends there, is counted at once: 2
    // owned of 6 reads 2/6.
    if (auto* t = TextProgress.get(); t && menu)
        t->text = std::to_string(menu->UnlockedSceneIds.size()) + "/" +
                  std::to_string(GameDataManager::SceneBGs.size());
}

void SceneMenu::Build() {
    built_ = true;
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SceneBGs;
    if (menu == nullptr || menu->IsRandomScene) {
        selectedIndex = 0;
    } else {
        auto at = std::find(ids.begin(), ids.end(), menu->CurrentSceneName);
        // Positions shift by one to leave 0 for random: a scene found at position 2 becomes index
        // 3, and an unknown name falls back to 0.
        selectedIndex = at == ids.end() ? 0 : 1 + static_cast<int>(at - ids.begin());
    }
    ShowProgress();
    auto prefab = engine::Resources::LoadPrefab("UIPrefab/SceneItem");
    if (!prefab || !ScrollContent) {
        spdlog::error("scene menu: item template or content missing");
        return;
    }
    // The bound is inclusive because of the extra random item: 5 scenes give 6 items.
    for (std::size_t i = 0; i <= ids.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(*prefab, ScrollContent.get());
        go->setName(i == 0 ? std::string("SceneItem_Random") : "SceneItem_" + ids[i - 1]);
        go->transform()->setLocalPosition({0, 0, 0});
        go->transform()->setLocalScale({1, 1, 1});
        auto* item = go->GetComponent<SceneItem>();
        if (item == nullptr) continue;
        item->Init(static_cast<int>(i), i == 0 ? std::string() : ids[i - 1], this);
        items_.emplace_back(item);
    }
    MarkSelected();
    if (auto* view = ScrollView.get()) view->SetActive(true);
}

void SceneMenu::MarkSelected() {
    // Compares each item's own Index and not its place in items_, as the two can differ if Build
    // skipped an instance without a SceneItem.
    for (auto& ref : items_)
        if (SceneItem* item = ref.get()) item->SetSelected(item->Index == selectedIndex);
}

void SceneMenu::OnSelectedItem(int index) {
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SceneBGs;
    if (menu == nullptr || index < 0 || index > static_cast<int>(ids.size())) return;
    if (index == 0) {
        // Choosing random leaves CurrentSceneName as it was and loads no background here.
        menu->IsRandomScene = true;
        selectedIndex = 0;
        MarkSelected();
    } else {
        menu->IsRandomScene = false;
        const std::string& id = ids[static_cast<std::size_t>(index - 1)];
        const auto& owned = menu->UnlockedSceneIds;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            selectedIndex = index;
            menu->CurrentSceneName = id;
            MarkSelected();
            menu->LoadSceneBG();
        } else {
            OnClickLock();
        }
    }
    ShowProgress();
}

void SceneMenu::OnClickLock() {
    shake.Start(engine::Time::time());
}

void SceneMenu::Update() {
    shake.Tick(*transform(), engine::Time::time());
}

void SceneMenu::OnClickBtnBack() {
    GameMenu* menu = GameMenu::Live();
    if (menu != nullptr) menu->LoadSceneBG();
    gameObject()->SetActive(false);
    // Without a controller the menu still closes; there is just no panel to return to.
    if (menu == nullptr) return;
    menu->SetPlayerData();
    if (auto* main = menu->menuPanel.get()) main->SetActive(true);
}

void SceneMenu::Reflect(engine::Reflector& r) {
    r.Field("ScrollView", ScrollView);
    r.Field("ScrollContent", ScrollContent);
    r.Field("TextProgress", TextProgress);
    r.Field("selectedIndex", selectedIndex);
    r.Field("isShaking", shake.isShaking);
    r.Field("ShakeLevel", shake.ShakeLevel);
    r.Method("OnClickLock", [this](const nlohmann::json&) {
        OnClickLock();
        return nlohmann::json();
    });
    r.Method("OnClickBtnBack", [this](const nlohmann::json&) {
        OnClickBtnBack();
        return nlohmann::json();
    });
    r.Method("OnSelectedItem", [this](const nlohmann::json& a) {
        // An empty argument list makes at() throw before anything is selected.
        OnSelectedItem(a.at(0).get<int>());
        return nlohmann::json();
    });
}
