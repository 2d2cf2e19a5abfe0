/*
 * Fills one super fire card and keeps its price colour in step with the player's diamonds. A card
 * listens for EventUpdateSuperFireItem from Awake to OnDestroy, and a click or a completed
 * purchase triggers it, so the other listening cards recolour too: diamonds spent on one can put
 * another out of reach.
 */
#include "ui/menus/SuperFireItem.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "ui/widgets/ModelIcons.h"

void SuperFireItem::Awake() {
    PurchaseItem::Awake();
    EventDispatcher::AddEventListener(Texts::EventUpdateSuperFireItem, this, &SuperFireItem::OnUpdateItem);
}

void SuperFireItem::OnDestroy() {
    // Takes the same event, object and method as the registration in Awake; the dispatcher was
    // given this card's own pointer, so the listener must go before the card does.
    EventDispatcher::RemoveEventListener(Texts::EventUpdateSuperFireItem, this, &SuperFireItem::OnUpdateItem);
    PurchaseItem::OnDestroy();
}

void SuperFireItem::OnUpdateItem() {
    RefreshPriceColour();
}

void SuperFireItem::Init(int index, const std::string& id, PurchaseMenu* menu) {
    Index = index;
    SuperFireId = id;
    Menu = menu;
    // The icon is the super fire cannon in this super fire's look, in the card's own box.
    if (auto* icon = SuperFireIcon.get())
        ModelIcons::Apply(*icon, "Weapons/SuperFire_Cannon/" + id, "UIAssets/" + id);
    UnlockInfo = GameDataManager::SuperFireInfoDatas.at(static_cast<std::size_t>(index));
    const GameFlow& flow = GameFlow::Current();
    unlocked = std::find(flow.player.UnlockedSuperFireIds.begin(), flow.player.UnlockedSuperFireIds.end(),
                         id) != flow.player.UnlockedSuperFireIds.end();
    const bool buyable = ShowLock(UnlockInfo.UnlockLevel);
    Show(TextDiamond.get(), !unlocked);
    if (auto* t = TextDiamond.get()) t->text = std::to_string(UnlockInfo.UnlockDiamond);
    if (auto* t = TextName.get()) t->text = UnlockInfo.Name;
    if (unlocked) return;
    RefreshPriceColour();
    // Grey applies only when ShowLock reports the card buyable: at a price of 200, 199 diamonds
    // give grey and 200 give white.
    if (auto* get = ImgGet.get(); get && buyable)
        get->color = flow.player.Diamond < UnlockInfo.UnlockDiamond ? kGrey : kWhite;
}

void SuperFireItem::RefreshPriceColour() {
    if (auto* t = TextDiamond.get())
        t->color = GameFlow::Current().player.Diamond < UnlockInfo.UnlockDiamond ? kRed : kWhite;
}

void SuperFireItem::OnClick() {
    // A true result keeps this click from selecting; CompletePurchase selects the card itself once
    // Pay succeeds.
    if (!TryPurchase(UnlockInfo.UnlockLevel, UnlockInfo.UnlockDiamond, Texts::StatisticsEventBuySuperFire,
                     "VideoBuySuperFire"))
        SelectInMenu();
    EventDispatcher::TriggerEvent(Texts::EventUpdateSuperFireItem);
}

void SuperFireItem::CompletePurchase() {
    if (!Pay(&PlayerState::UnlockedSuperFireIds, SuperFireId, UnlockInfo.Id, UnlockInfo.UnlockDiamond))
        return;
    Show(TextDiamond.get(), false);
    SelectInMenu();
    EventDispatcher::TriggerEvent(Texts::EventUpdateSuperFireItem);
}

void SuperFireItem::Reflect(engine::Reflector& r) {
    ReflectShared(r);
    r.Field("SuperFireId", SuperFireId);
    r.Field("SuperFireIcon", SuperFireIcon);
    r.Field("TextDiamond", TextDiamond);
    r.Field("TextName", TextName);
}
