/*
 * Builds the row of entries on the first enable and keeps it for later openings. The derived
 * class's Build is expected to supply the entries through BuildRow, which collects them in items_
 * for MarkSelected. The shake is started by OnClickLock and advanced by Update.
 */
#include "ui/menus/PurchaseMenu.h"

#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/flow/GameMenu.h"

void PurchaseMenu::OnEnable() {
    transform()->setLocalPosition({0, 0, 0});
    // OnEnable runs at every opening; without this flag each one would add another set of entries.
    if (built_) return;
    built_ = true;
    Build();
}

void PurchaseMenu::BuildRow(std::string_view prefabPath, int count,
                            const std::function<PurchaseItem*(engine::GameObject&, int)>& make) {
    auto prefab = engine::Resources::LoadPrefab(prefabPath);
    if (!prefab || !ScrollContent) {
        spdlog::error("{}: item template '{}' or content missing", TypeName(), prefabPath);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(*prefab, ScrollContent.get());
        go->transform()->setLocalPosition({0, 0, 0});
        go->transform()->setLocalScale({1, 1, 1});
        // When make returns null, the object stays in the row but is never marked as selected.
        if (PurchaseItem* item = make(*go, i)) items_.emplace_back(item);
    }
    MarkSelected();
    if (auto* view = ScrollView.get()) view->SetActive(true);
}

void PurchaseMenu::MarkSelected() {
    // Compares the entry's own Index, not its place in items_, so make has to set Index before the
    // row is marked.
    for (auto& ref : items_)
        if (PurchaseItem* item = ref.get()) item->SetSelected(item->Index == selectedIndex);
}

void PurchaseMenu::OnClickLock() {
    shake.Start(engine::Time::time());
}

void PurchaseMenu::Update() {
    shake.Tick(*transform(), engine::Time::time());
}

// Progress is saved before the main menu appears. Without a live GameMenu, this menu is hidden and
// nothing else happens.
void PurchaseMenu::ReturnToMainMenu() {
    gameObject()->SetActive(false);
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    menu->SetPlayerData();
    if (auto* main = menu->menuPanel.get()) main->SetActive(true);
}

void PurchaseMenu::ReflectShared(engine::Reflector& r) {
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
        OnSelectedItem(a.at(0).get<int>());
        return nlohmann::json();
    });
}
