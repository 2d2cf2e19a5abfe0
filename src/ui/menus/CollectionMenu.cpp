/*
 * Builds the collection boxes when the menu is first enabled and on later showings only refreshes
 * their reward buttons. The boxes keep no link back to the menu; claims reach it through the
 * player data on the live GameMenu.
 */
#include "ui/menus/CollectionMenu.h"

#include <spdlog/spdlog.h>

#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"

void CollectionMenu::OnEnable() {
    if (!built_) {
        Build();
        // No refresh is needed here, as Init has just read the granted list for each new box.
        return;
    }
    for (auto& ref : boxes_)
        if (CollectionBox* box = ref.get()) box->RefreshRewards();
}

void CollectionMenu::Build() {
    built_ = true;
    if (GameMenu::Live() == nullptr || !MainContent) return;
    auto boxPrefab = engine::Resources::LoadPrefab(CollectionBoxPrefab);
    for (const CollectionInfo& collection : GameDataManager::CollectionInfoDatas) {
        // Without the box template the loop ends, but the closing tile below is still tried.
        if (!boxPrefab) break;
        engine::GameObject* go = engine::Instantiate(*boxPrefab, MainContent.get());
        go->setName("CollectionBox_" + collection.Id);
        go->transform()->setLocalScale({1, 1, 1});
        if (auto* box = go->GetComponent<CollectionBox>()) {
            box->Init(collection);
            boxes_.emplace_back(box);
        }
    }
    if (auto tile = engine::Resources::LoadPrefab(CollectionContinuePrefab))
        engine::Instantiate(*tile, MainContent.get())->transform()->setLocalScale({1, 1, 1});
}

void CollectionMenu::OnClickBtnBack() {
    gameObject()->SetActive(false);
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    // Claims made in the boxes have changed menu->player, so these calls run on leaving, before
    // the main panel is shown again.
    menu->UpdateRedDot();
    menu->SetPlayerData();
    if (auto* main = menu->menuPanel.get()) main->SetActive(true);
    FlowPorts::Get().ads().SdkLog("PlayVideo", {});
}

void CollectionMenu::Reflect(engine::Reflector& r) {
    r.Field("MainContent", MainContent);
    r.Field("CollectionBoxPrefab", CollectionBoxPrefab);
    r.Field("CollectionContinuePrefab", CollectionContinuePrefab);
    r.Field("boxes", boxes_);
    r.Method("OnClickBtnBack", [this](const nlohmann::json&) {
        OnClickBtnBack();
        return nlohmann::json();
    });
}
