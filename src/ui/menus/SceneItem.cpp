/*
 * Binds one card of the scene row to its scene: Init fills in the picture, the lock display and
 * the owned state from the player's unlocked list, and a click then either goes into the purchase
 * path or passes the choice to the menu. UnlockInfo stays empty for card 0, which is what keeps
 * the random card free: OnClick goes straight to selecting and CompletePurchase returns without
 * paying.
 */
#include "ui/menus/SceneItem.h"

#include <algorithm>

#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "ui/widgets/ModelIcons.h"

void SceneItem::Init(int index, const std::string& id, PurchaseMenu* menu) {
    Index = index;
    SceneId = id;
    Menu = menu;
    if (auto* icon = SceneIcon.get())
        ModelIcons::Apply(*icon, index == 0 ? "" : id,
                          index == 0 ? "UIAssets/scene_random" : "UIAssets/" + id,
                          ModelIcons::View::Overview);
    const GameFlow& flow = GameFlow::Current();
    if (index == 0) {
        UnlockInfo.reset();
        unlocked = true;
    } else {
        // Card 3 reads record 2, as card 0 has no record; at() throws if the unlock table is
        // shorter than the row.
        UnlockInfo = GameDataManager::SceneBGUnlockInfoDatas.at(static_cast<std::size_t>(index - 1));
        unlocked = std::find(flow.player.UnlockedSceneIds.begin(), flow.player.UnlockedSceneIds.end(), id) !=
                   flow.player.UnlockedSceneIds.end();
    }
    ShowLock(UnlockInfo ? UnlockInfo->UnlockLevel : 0);
}

void SceneItem::ShowName(const std::string& name) {
    if (auto* t = TextName.get()) t->text = name;
}

void SceneItem::OnClick() {
    Show(RedDot.get(), false);
    if (UnlockInfo && TryPurchase(UnlockInfo->UnlockLevel, UnlockInfo->UnlockDiamond,
                                  Texts::StatisticsEventBuyScene, "VideoBuyScene"))
        return;
    SelectInMenu();
}

void SceneItem::CompletePurchase() {
    if (!UnlockInfo ||
        !Pay(&PlayerState::UnlockedSceneIds, SceneId, UnlockInfo->Id, UnlockInfo->UnlockDiamond))
        return;
    SelectInMenu();
}

void SceneItem::Reflect(engine::Reflector& r) {
    ReflectShared(r);
    r.Field("SceneId", SceneId);
    r.Field("SceneIcon", SceneIcon);
    r.Field("TextName", TextName);
}
