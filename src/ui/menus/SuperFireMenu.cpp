/*
 * Builds one card for each entry of SuperFireIds and records the player's choice in the live
 * GameMenu. Card and catalogue positions are the same here, with no random entry in front. A
 * choice is accepted only if its id is in the player's unlocked list; otherwise the current
 * selection stays and OnClickLock runs.
 */
#include "ui/menus/SuperFireMenu.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/SuperFireItem.h"

void SuperFireMenu::Build() {
    GameMenu* menu = GameMenu::Live();
    const auto& ids = GameDataManager::SuperFireIds;
    auto at = std::find(ids.begin(), ids.end(), menu ? menu->player.CurrentSuperFireId : std::string());
    // An id that is not in the catalogue, or no live menu, selects the first card.
    selectedIndex = at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
    BuildRow("UIPrefab/SuperFireItem", static_cast<int>(ids.size()), [&](engine::GameObject& go, int i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        go.setName("SuperFireItem_" + id);
        auto* item = go.GetComponent<SuperFireItem>();
        if (item != nullptr) item->Init(i, id, this);
        return item;
    });
}

void SuperFireMenu::OnSelectedItem(int index) {
    const auto& ids = GameDataManager::SuperFireIds;
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    GameMenu* menu = GameMenu::Live();
    const std::string& id = ids[static_cast<std::size_t>(index)];
    // No live menu counts as locked, so the code after the early return can use menu without
    // another null check.
    const bool unlocked = menu != nullptr && std::find(menu->player.UnlockedSuperFireIds.begin(),
                                                       menu->player.UnlockedSuperFireIds.end(),
                                                       id) != menu->player.UnlockedSuperFireIds.end();
    if (!unlocked) {
        OnClickLock();
        return;
    }
    selectedIndex = index;
    menu->player.CurrentSuperFireId = id;
    MarkSelected();
}

void SuperFireMenu::OnClickBtnBack() {
    ReturnToMainMenu();
    if (GameMenu::Live() == nullptr) return;
    FlowPorts::Get().ads().SdkLog("PlayVideo", {});
}

void SuperFireMenu::Reflect(engine::Reflector& r) {
    ReflectShared(r);
}
