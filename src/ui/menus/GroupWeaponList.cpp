/*
 * Fills a row with one slot's weapons, shows one of them in detail and carries out unlocks and
 * upgrades. Init comes first: it stores the slot, builds the row and picks the opening weapon.
 * Selections reach OnSelectedWeapon directly from Init or through the event bus, and it rebuilds
 * the view that ShowDetail copies into the widgets. A purchase updates the player's data, pays,
 * and then sends the selection event, so the panel refreshes along that same path. The click
 * handlers take no arguments: they act on the shown weapon's id and level.
 */
#include "ui/menus/GroupWeaponList.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/WeaponRules.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "progress/UserData.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/GroupWeaponItem.h"
#include "ui/tutorial/GuideManager.h"
#include "ui/widgets/Celebration.h"
#include "ui/widgets/ModelIcons.h"

namespace {
// Widget references are optional in these helpers: an unassigned one is skipped and the rest of
// the panel is still filled in.
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* text = t.get()) text->text = s;
}
// One of the two flags is enough, so an offer still counts when only the watched-video flag is
// set.
bool HasOffer(const GameFlow& f) {
    return f.IsShowingWeaponCanTrial || f.HasSeenWeaopnTrialVideo;
}
}  // namespace

// Measured in weapons that do not fit the window: of 10 weapons 4 lie outside it, so index 1 gives
// 1/4 = 0.25 and index 4 or above gives 1. For indices from 0 up, the first test also catches rows
// of six or fewer, where the difference is zero or negative, so the division only meets a positive
// divisor.
float GroupWeaponList::InitialScroll(int assignedIndex, int count) {
    if (assignedIndex >= count - contentMaxCount) return 1.f;
    return static_cast<float>(assignedIndex) / static_cast<float>(count - contentMaxCount);
}

// The listeners stay until OnDestroy, so hiding the list in OnClickClose does not remove them. The
// two buttons are registered here because they are not rebuilt with the row; the row's own guide
// object is registered in Init.
void GroupWeaponList::Awake() {
    EventDispatcher::AddEventListener(Texts::EventOnSelectedWeaponToSlot, this,
                                      &GroupWeaponList::OnSelectedWeapon);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &GroupWeaponList::OnRedDot);
    GuideManager& guide = GuideManager::Instance();
    if (BtnUpgrade) guide.RegisterGuideObject(GuideObject::UpgradeWeaponBtn, BtnUpgrade->gameObject());
    if (BtnUnlock) guide.RegisterGuideObject(GuideObject::UnlockWeaponBtn, BtnUnlock->gameObject());
}

// Must mirror the pairs of event and handler added in Awake, or the bus would be left with a
// listener whose component is gone.
void GroupWeaponList::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnSelectedWeaponToSlot, this,
                                         &GroupWeaponList::OnSelectedWeapon);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &GroupWeaponList::OnRedDot);
}

// Can run again for another slot, as the id list and the row are emptied and rebuilt. A slot
// without an entry in WeaponDicBySlot gives an empty row, and null records are left out.
void GroupWeaponList::Init(int slotId) {
    // Set before any selection, because OnSelectedWeapon compares it with the slot of the offer.
    cacheSlotId = slotId;
    cacheWeaponList.clear();
    if (auto it = GameDataManager::WeaponDicBySlot.find(slotId); it != GameDataManager::WeaponDicBySlot.end())
        for (const auto& w : it->second)
            if (w) cacheWeaponList.push_back(w->ID);
    if (engine::Transform* content = WeaponContent.get()) {
        // Counts down because DestroyImmediate shrinks the child list at once; counting up would
        // skip children.
        for (int i = content->childCount() - 1; i >= 0; --i)
            engine::Object::DestroyImmediate(content->GetChild(i)->gameObject());
        // If the prefab does not load, the row stays empty but the scroll and the detail area are
        // still set up.
        auto prefab = engine::Resources::LoadPrefab(GroupWeaponItemPrefab);
        for (std::size_t i = 0; prefab && i < cacheWeaponList.size(); ++i) {
            engine::GameObject* go = engine::Instantiate(*prefab, content);
            go->setName("GroupWeaponItem_" + cacheWeaponList[i]);
            go->transform()->setLocalScale({1, 1, 1});
            if (auto* item = go->GetComponent<GroupWeaponItem>()) item->Init(cacheWeaponList[i], slotId);
            // The guide points at the second entry, so a row with fewer than two registers
            // nothing.
            if (i == 1) GuideManager::Instance().RegisterGuideObject(GuideObject::SecondWeaponItem, go);
        }
    }
    // Two answers are kept apart: whether the slot has a weapon at all, which steers the selection
    // below, and where it stands in the row, which steers the scroll. A weapon that is assigned
    // but not in the row scrolls like index 0.
    const auto assigned = PlayerState::Current().SlotWeaponIdDic.find(slotId);
    const auto at = assigned == PlayerState::Current().SlotWeaponIdDic.end()
                        ? cacheWeaponList.end()
                        : std::find(cacheWeaponList.begin(), cacheWeaponList.end(), assigned->second);
    const int index = at == cacheWeaponList.end() ? 0 : static_cast<int>(at - cacheWeaponList.begin());
    StartRoutine(ApplyScroll(InitialScroll(index, static_cast<int>(cacheWeaponList.size()))));
    const GameFlow& f = GameFlow::Current();
    // In order of preference: the offered weapon if it is chosen and belongs to this slot, then
    // the slot's weapon, then the first in the row. When none applies, nothing is selected and the
    // detail area keeps its content.
    if (f.IsChooseTrialWeapon && slotId == f.ShowingWeaponCanTrialSlotId)
        OnSelectedWeapon(f.ShowingWeaponCanTrialId);
    else if (assigned != PlayerState::Current().SlotWeaponIdDic.end())
        OnSelectedWeapon(assigned->second);
    else if (!cacheWeaponList.empty())
        OnSelectedWeapon(cacheWeaponList.front());
    // Sent last, so the guide finds the row built and the second entry registered.
    GuideManager::Instance().OnGuideEvent(GuideEvent::OpenWeaponListToUpgrade);
    GuideManager::Instance().OnGuideEvent(GuideEvent::OpenWeaponListToUnlock);
}

engine::Routine GroupWeaponList::ApplyScroll(float position) {
    // Once the row has been laid out.
    co_await engine::EndOfFrame{};
    if (auto* sr = WeaponSR.get()) sr->setHorizontalNormalizedPosition(position);
}

// An unknown id is logged and dropped before any state changes, so the weapon shown before stays.
// ShowDetail relies on this check when it looks up the record by showWeaponId.
void GroupWeaponList::OnSelectedWeapon(std::string id) {
    if (GameDataManager::WeaponInfos.count(id) == 0) {
        spdlog::error("weapon list: no weapon record '{}'", id);
        return;
    }
    showWeaponId = id;
    GameFlow& f = GameFlow::Current();
    // Only the list of the offered weapon's slot may change the choice: picking the offered weapon
    // sets it, picking another clears it. Without the slot test, a selection in another slot's
    // list would clear it too.
    if (HasOffer(f) && f.ShowingWeaponCanTrialSlotId == cacheSlotId)
        f.IsChooseTrialWeapon = id == f.ShowingWeaponCanTrialId;
    view = WeaponDetailView::For(id, HasOffer(f) && id == f.ShowingWeaponCanTrialId);
    // Kept for OnClickUpgrade, which takes both the price and the next level from it.
    showWeaponLevel = view.level;
    ShowDetail();
    RefreshRedDot();
}

// Reads view and showWeaponId, so both must already belong to the same weapon; OnSelectedWeapon
// sets them just before.
void GroupWeaponList::ShowDetail() {
    if (auto* icon = ImgIconShowWeapon.get())
        ModelIcons::Apply(*icon, "Weapons/" + GameDataManager::GetWeaponInfo(showWeaponId).PrefabName,
                          "UIAssets/Weapons/" + showWeaponId);
    SetText(TextName, GameDataManager::GetWeaponInfo(showWeaponId).Name);
    if (auto* b = PBAttack.get()) b->fillAmount = view.attackFill;
    if (auto* b = PBAmmo.get()) b->fillAmount = view.ammoFill;
    if (auto* b = PBReload.get()) b->fillAmount = view.reloadFill;
    SetText(TextLV, view.TextLV);
    SetText(TextAtkNumber, view.attack);
    SetText(TextAmmoNumber, view.ammo);
    SetText(TextReloadNumber, view.reload);
    SetText(TextNextAtkNumber, view.nextAttack);
    SetText(TextNextAmmoNumber, view.nextAmmo);
    SetText(TextNextReloadNumber, view.nextReload);
    Show(ImgTrial.get(), view.trial);
    // The material is set on every pass, grey or null, because the same arrows serve each weapon
    // shown in turn.
    for (const auto& arrow : {ImgArrowAtkNumber, ImgArrowAmmoNumber, ImgArrowReloadNumber})
        if (auto* a = arrow.get()) a->setMaterial(view.grayArrows ? engine::Material::UiGray() : nullptr);
    Show(BtnUnlock.get(), view.showUnlock);
    Show(GroupUnlock.get(), view.showUnlock);
    Show(BtnUpgrade.get(), view.showUpgrade);
    Show(GroupUpgrade.get(), view.showUpgrade);
    Show(GroupMax.get(), view.showMax);
    // The unlock and the upgrade group draw on the same price fields of the view, so one icon
    // choice serves both.
    const char* priceIcon = view.priceIsCoin ? "UIAssets/Main/coin_icon" : "UIAssets/Main/dimond_icon";
    // A hidden group keeps its old texts. That does not show, because the pass that makes a group
    // visible also fills it.
    if (view.showUnlock) {
        SetText(TextUnlockLevel, view.unlockLevelText);
        SetText(TextUnlockMoney, view.priceText);
        SetText(TextUnlock, view.actionText);
        if (auto* img = ImgUnlockMoney.get()) img->SetSpritePath(priceIcon);
        if (auto* b = BtnUnlock.get()) b->interactable = view.actionInteractable;
    }
    if (view.showUpgrade) {
        SetText(TextUpgradeMoney, view.priceText);
        SetText(TextUpgrade, view.actionText);
        if (auto* img = ImgUpgradeMoney.get()) img->SetSpritePath(priceIcon);
        if (auto* b = BtnUpgrade.get()) b->interactable = view.actionInteractable;
    }
}

// Starts from the menu's entry for the shown weapon and then only takes the dot away. While
// IsShowingWeaponCanTrial is set no weapon has a dot here; with just the watched-video flag, only
// the offered weapon loses it. Without a live menu the dot is off.
void GroupWeaponList::RefreshRedDot() {
    const GameFlow& f = GameFlow::Current();
    GameMenu* menu = GameMenu::Live();
    bool show = menu != nullptr && menu->WeaponRedDotDic[showWeaponId];
    if (f.IsShowingWeaponCanTrial) show = false;
    if (f.HasSeenWeaopnTrialVideo && showWeaponId == f.ShowingWeaponCanTrialId) show = false;
    Show(ImgRedDot.get(), show);
}

// The event can arrive before the first selection, when there is no weapon to look up.
void GroupWeaponList::OnRedDot() {
    if (!showWeaponId.empty()) RefreshRedDot();
}

void GroupWeaponList::OnClickUnlock() {
    if (!GameDataManager::CheckWeaponCanUnlock(showWeaponId)) return;
    // A copy, because the selection event below leads back to OnSelectedWeapon, which assigns
    // showWeaponId.
    const std::string id = showWeaponId;
    // The check above covers the whole price (coins and diamonds), whichever amount the panel
    // showed, and the whole price is paid. The weapon is owned first, so the red dots that
    // paying refreshes see it.
    UserData::UnlockWeapon(id);
    // Done before the events go out, so that listeners reading the slot find the new weapon in it.
    UserData::UpdateSlotWeapon(cacheSlotId, id);
    GameFlow::Current().Spend(WeaponRules::UnlockPrice(GameDataManager::GetWeaponInfo(id)));
    // This list listens as well, so its detail area is rebuilt for the weapon now owned.
    EventDispatcher::TriggerEvent(Texts::EventOnSelectedWeaponToSlot, id);
    EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponSlotInfo, cacheSlotId);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, id);
    EventDispatcher::TriggerEvent(Texts::EventOnWeaponUnlock, id);
    Celebrate();
    GuideManager::Instance().OnGuideEvent(GuideEvent::UnlockWeapon);
}

// With level 3 shown, the level 3 record gives the price and level 4 is stored. showWeaponLevel is
// not raised here: the selection event sets it again from a new view, so that event has to follow
// the level update.
void GroupWeaponList::OnClickUpgrade() {
    const std::string id = showWeaponId;
    if (!GameDataManager::CheckWeaponCanUpgrade(id, showWeaponLevel)) return;
    const WeaponLevelInfo* level = GameDataManager::GetWeaponLevelInfo(id, showWeaponLevel);
    UserData::UpdateWeaponLevel(id, showWeaponLevel + 1);
    GameFlow::Current().Spend(
        WeaponRules::UpgradePrice(*level));  // checked above: it exists and is affordable
    EventDispatcher::TriggerEvent(Texts::EventOnSelectedWeaponToSlot, id);
    EventDispatcher::TriggerEvent(Texts::EventUpgradeWeapon, id);
    Celebrate();
    GuideManager::Instance().OnGuideEvent(GuideEvent::UpgradeWeapon);
}

void GroupWeaponList::Celebrate() {
    if (auto* icon = ImgIconShowWeapon.get()) Celebration::AfterPurchase(*icon->transform());
}

// Only hides the list; the row, the selection and the listeners remain until the next Init or
// OnDestroy.
void GroupWeaponList::OnClickClose() {
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventUpdateSlotInfoSelected, false, 0);
    GuideManager::Instance().OnGuideEvent(GuideEvent::UpdateMainMenu);
}

// The view is left out, since OnSelectedWeapon builds it anew from the weapon id.
void GroupWeaponList::Reflect(engine::Reflector& r) {
    r.Field("cacheSlotId", cacheSlotId);
    r.Field("cacheWeaponList", cacheWeaponList);
    r.Field("showWeaponId", showWeaponId);
    r.Field("showWeaponLevel", showWeaponLevel);
    r.Field("GroupWeaponItemPrefab", GroupWeaponItemPrefab);
    r.Field("WeaponSR", WeaponSR);
    r.Field("WeaponContent", WeaponContent);
    r.Field("ImgIconShowWeapon", ImgIconShowWeapon);
    r.Field("PBAttack", PBAttack);
    r.Field("PBAmmo", PBAmmo);
    r.Field("PBReload", PBReload);
    r.Field("ImgArrowAtkNumber", ImgArrowAtkNumber);
    r.Field("ImgArrowAmmoNumber", ImgArrowAmmoNumber);
    r.Field("ImgArrowReloadNumber", ImgArrowReloadNumber);
    r.Field("ImgUnlockMoney", ImgUnlockMoney);
    r.Field("ImgUpgradeMoney", ImgUpgradeMoney);
    r.Field("TextAtkNumber", TextAtkNumber);
    r.Field("TextAmmoNumber", TextAmmoNumber);
    r.Field("TextReloadNumber", TextReloadNumber);
    r.Field("TextNextAtkNumber", TextNextAtkNumber);
    r.Field("TextNextAmmoNumber", TextNextAmmoNumber);
    r.Field("TextNextReloadNumber", TextNextReloadNumber);
    r.Field("TextLV", TextLV);
    r.Field("TextName", TextName);
    r.Field("TextUnlock", TextUnlock);
    r.Field("TextUnlockLevel", TextUnlockLevel);
    r.Field("TextUnlockMoney", TextUnlockMoney);
    r.Field("TextUpgrade", TextUpgrade);
    r.Field("TextUpgradeMoney", TextUpgradeMoney);
    r.Field("BtnUnlock", BtnUnlock);
    r.Field("BtnUpgrade", BtnUpgrade);
    r.Field("ImgTrial", ImgTrial);
    r.Field("GroupUnlock", GroupUnlock);
    r.Field("GroupUpgrade", GroupUpgrade);
    r.Field("GroupMax", GroupMax);
    r.Field("ImgRedDot", ImgRedDot);
    // The slot id is required: at(0) throws on an empty argument array.
    r.Method("Init", [this](const nlohmann::json& a) {
        Init(a.at(0).get<int>());
        return nlohmann::json();
    });
    r.Method("OnClickUnlock", [this](const nlohmann::json&) {
        OnClickUnlock();
        return nlohmann::json();
    });
    r.Method("OnClickUpgrade", [this](const nlohmann::json&) {
        OnClickUpgrade();
        return nlohmann::json();
    });
    r.Method("OnClickClose", [this](const nlohmann::json&) {
        OnClickClose();
        return nlohmann::json();
    });
}
