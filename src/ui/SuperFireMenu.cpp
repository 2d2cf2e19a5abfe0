/*
 * Lists the super fires and records which one the player uses. The first enable builds one item
 * per id and marks the current choice; later enables keep the built list. A click on an item can
 * arrive in OnSelectedItem, which checks ownership in the live controller and either stores the
 * new id there or starts a shake that Update advances. Closing calls the controller's
 * SetPlayerData and brings back the main panel.
 */
#include "ui/SuperFireMenu.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "data/GameDataManager.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Reflector.h"
#include "platform/resources/Resources.h"
#include "ui/FlowPorts.h"
#include "ui/GameMenu.h"
#include "ui/SuperFireItem.h"

void SuperFireMenu::OnEnable() {
    transform()->setLocalPosition({0, 0, 0});
    if (!built_) Build();
}

void SuperFireMenu::Build() {
    built_ = true;
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SuperFireIds;
    auto at = std::find(ids.begin(), ids.end(), menu ? menu->CurrentSuperFireId : std::string());
    // An id missing from the catalogue falls back to the first item; one found at position 2 gives
    // index 2, with no shift for a random entry as in the scene menu.
    selectedIndex = at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
    auto prefab = engine::Resources::LoadPrefab("UIPrefab/SuperFireItem");
    if (!prefab || !ScrollContent) {
        spdlog::error("super fire menu: item template or content missing");
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(*prefab, ScrollContent.get());
        go->setName("SuperFireItem_" + ids[i]);
        go->transform()->setLocalPosition({0, 0, 0});
        go->transform()->setLocalScale({1, 1, 1});
        auto* item = go->GetComponent<SuperFireItem>();
        // An instance without the component stays in the scroll content but does not enter items_,
        // so it is left out of the marking.
        if (item == nullptr) continue;
        item->Init(static_cast<int>(i), ids[i], this);
        items_.emplace_back(item);
    }
    MarkSelected();
    if (auto* view = ScrollView.get()) view->SetActive(true);
}

void SuperFireMenu::MarkSelected() {
    for (auto& ref : items_)
        if (SuperFireItem* item = ref.get()) item->SetSelected(item->Index == selectedIndex);
}

void SuperFireMenu::OnSelectedItem(int index) {
    const auto& ids = GameDataManager::SuperFireIds;
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    GameMenu* menu = GameMenu::Live();
    const std::string& id = ids[static_cast<std::size_t>(index)];
    // A missing controller counts as locked, which is why menu can be used below without another
    // null check.
    const bool unlocked =
        menu != nullptr && std::find(menu->UnlockedSuperFireIds.begin(), menu->UnlockedSuperFireIds.end(),
                                     id) != menu->UnlockedSuperFireIds.end();
    if (!unlocked) {
        OnClickLock();
        return;
    }
    selectedIndex = index;
    menu->CurrentSuperFireId = id;
    MarkSelected();
}

void SuperFireMenu::OnClickLock() {
    shake.Start(engine::Time::time());
}

void SuperFireMenu::Update() {
    shake.Tick(*transform(), engine::Time::time());
}

void SuperFireMenu::OnClickBtnBack() {
    gameObject()->SetActive(false);
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    menu->SetPlayerData();
    if (auto* main = menu->menuPanel.get()) main->SetActive(true);
    // An unset port is an empty function, and calling one throws, so it is tested first.
    if (auto& sdk = FlowPorts::Get().SdkLog) sdk("PlayVideo", {});
}

void SuperFireMenu::Reflect(engine::Reflector& r) {
    r.Field("ScrollView", ScrollView);
    r.Field("ScrollContent", ScrollContent);
    r.Field("selectedIndex", selectedIndex);
    r.Field("isShaking", shake.isShaking);
    r.Field("ShakeLevel", shake.ShakeLevel);
    r.Field("ShakeDuration", shake.ShakeDuration);
    r.Method("OnClickLock", [this](const nlohmann::json&) {
        OnClickLock();
        return nlohmann::json();
    });
    r.Method("OnClickBtnBack", [this](const nlohmann::json&) {
        OnClickBtnBack();
        return nlohmann::json();
    });
    r.Method("OnSelectedItem", [this](const nlohmann::json& a) {
        // at() throws on an empty argument list; an index outside the catalogue is ignored by
        // OnSelectedItem.
        OnSelectedItem(a.at(0).get<int>());
        return nlohmann::json();
    });
}
