/*
 * Builds the row of scene cards and applies the player's choice to the live GameMenu's player
 * state. Row index 0 stands for random, so positions shift by one wherever an index meets
 * SceneBGs: Build adds one to find the selected card, while the card lookup and OnSelectedItem
 * take one off. With no live GameMenu the row is still built with the random card selected, but
 * selections are ignored and the progress text is left alone.
 */
#include "ui/menus/SceneMenu.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/SceneItem.h"

void SceneMenu::ShowProgress() {
    GameMenu* menu = GameMenu::Live();
    if (auto* t = TextProgress.get(); t && menu)
        t->text = std::to_string(menu->player.UnlockedSceneIds.size()) + "/" +
                  std::to_string(GameDataManager::SceneBGs.size());
}

void SceneMenu::Build() {
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SceneBGs;
    if (menu == nullptr || menu->player.IsRandomScene) {
        selectedIndex = 0;
    } else {
        auto at = std::find(ids.begin(), ids.end(), menu->player.CurrentSceneName);
        // A current scene at catalogue position 2 gives index 3; a name the catalogue does not
        // hold falls back to the random card.
        selectedIndex = at == ids.end() ? 0 : 1 + static_cast<int>(at - ids.begin());
    }
    ShowProgress();
    // Entry 0 is "random", entry i the catalogue's scene i - 1.
    BuildRow("UIPrefab/SceneItem", static_cast<int>(ids.size()) + 1, [&](engine::GameObject& go, int i) {
        const std::string id = i == 0 ? std::string() : ids[static_cast<std::size_t>(i - 1)];
        go.setName(i == 0 ? std::string("SceneItem_Random") : "SceneItem_" + id);
        auto* item = go.GetComponent<SceneItem>();
        if (item != nullptr) {
            item->Init(i, id, this);
            const auto at = static_cast<std::size_t>(i);
            item->ShowName(at < SceneNames.size() ? SceneNames[at] : id);
        }
        return item;
    });
}

void SceneMenu::OnSelectedItem(int index) {
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SceneBGs;
    // The upper bound is inclusive because the row has one entry more than the catalogue: with 5
    // scenes, index 5 is valid and reads ids[4].
    if (menu == nullptr || index < 0 || index > static_cast<int>(ids.size())) return;
    if (index == 0) {
        menu->player.IsRandomScene = true;
        selectedIndex = 0;
        MarkSelected();
    } else {
        menu->player.IsRandomScene = false;
        const std::string& id = ids[static_cast<std::size_t>(index - 1)];
        const auto& owned = menu->player.UnlockedSceneIds;
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
            selectedIndex = index;
            menu->player.CurrentSceneName = id;
            MarkSelected();
            menu->LoadSceneBG();
        } else {
            OnClickLock();
        }
    }
    ShowProgress();
}

void SceneMenu::OnClickBtnBack() {
    if (GameMenu* menu = GameMenu::Live()) menu->LoadSceneBG();
    ReturnToMainMenu();
}

void SceneMenu::Reflect(engine::Reflector& r) {
    ReflectShared(r);
    r.Field("TextProgress", TextProgress);
    r.Field("SceneNames", SceneNames);
}
