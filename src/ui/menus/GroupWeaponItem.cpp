/*
 * Shows one weapon in a slot's list and handles the click on it, either as an owned weapon put
 * into the slot or as the offered trial weapon. Three refresh methods recompute the look, the red
 * dots and the trial marks from GameFlow, PlayerState and GameMenu, and the event handlers call
 * those their event can affect. A selection is broadcast, so each listening item updates its own
 * marks, including the clicked one.
 */
#include "ui/menus/GroupWeaponItem.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "progress/UserData.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"
#include "ui/tutorial/GuideManager.h"
#include "ui/widgets/ModelIcons.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
// Either flag keeps the offer alive: the first before the video, the second after it succeeded,
// when the first is cleared.
bool HasOffer(const GameFlow& f) {
    return f.IsShowingWeaponCanTrial || f.HasSeenWeaopnTrialVideo;
}
bool Owned(const std::string& id) {
    return std::find(PlayerState::Current().WeaponOwnedList.begin(),
                     PlayerState::Current().WeaponOwnedList.end(),
                     id) != PlayerState::Current().WeaponOwnedList.end();
}
}  // namespace

void GroupWeaponItem::Awake() {
    EventDispatcher::AddEventListener(Texts::EventOnSelectedWeaponToSlot, this, &GroupWeaponItem::OnSelected);
    EventDispatcher::AddEventListener(Texts::EventOnWeaponUnlock, this, &GroupWeaponItem::OnUnlocked);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &GroupWeaponItem::OnRedDot);
    EventDispatcher::AddEventListener(Texts::EventUpdateWeaponTrial, this, &GroupWeaponItem::OnTrial);
}

// Mirrors Awake pair by pair. A listener added there but not removed here would leave the
// dispatcher calling a destroyed item.
void GroupWeaponItem::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnSelectedWeaponToSlot, this,
                                         &GroupWeaponItem::OnSelected);
    EventDispatcher::RemoveEventListener(Texts::EventOnWeaponUnlock, this, &GroupWeaponItem::OnUnlocked);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &GroupWeaponItem::OnRedDot);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateWeaponTrial, this, &GroupWeaponItem::OnTrial);
}

bool GroupWeaponItem::IsOffered() const {
    const GameFlow& f = GameFlow::Current();
    return HasOffer(f) && f.ShowingWeaponCanTrialId == weaponId;
}

void GroupWeaponItem::Init(const std::string& weapon, int slot) {
    // Both ids are stored first because the refresh calls at the end compare against weaponId, and
    // OnSelected later looks up the slot.
    weaponId = weapon;
    currentSlotId = slot;
    if (auto* icon = ImgIcon.get()) {
        const WeaponInfo& info = GameDataManager::GetWeaponInfo(weapon);
        ModelIcons::Apply(*icon, "Weapons/" + info.PrefabName, "UIAssets/Weapons/" + weapon);
    }
    const GameFlow& f = GameFlow::Current();
    // A chosen trial overrides the stored weapon on its own slot only. If slot 1 holds A and B is
    // on trial there, B is marked in slot 1, while other slots follow SlotWeaponIdDic. A slot with
    // no entry marks nothing.
    bool mark = false;
    if (f.IsChooseTrialWeapon && slot == f.ShowingWeaponCanTrialSlotId) {
        mark = f.ShowingWeaponCanTrialId == weapon;
    } else if (auto it = PlayerState::Current().SlotWeaponIdDic.find(slot);
               it != PlayerState::Current().SlotWeaponIdDic.end()) {
        mark = it->second == weapon;
    }
    Show(ImgUsed.get(), mark);
    Show(ImgSelected.get(), mark);
    RefreshLook();
    RefreshRedDots();
    RefreshTrialMarks();
}

// An offered weapon is drawn as unlocked even when it is not owned; a null material takes the grey
// off again.
void GroupWeaponItem::RefreshLook() {
    const bool normal = IsOffered() || Owned(weaponId);
    if (auto* icon = ImgIcon.get()) icon->setMaterial(normal ? nullptr : engine::Material::UiGray());
    Show(ImgBG.get(), normal);
    Show(ImgLockedBG.get(), !normal);
    Show(ImgLockIcon.get(), !normal);
}

void GroupWeaponItem::RefreshRedDots() {
    GameMenu* menu = GameMenu::Live();
    // The offered weapon shows trial marks instead of red dots, and without a live menu there is
    // nothing to read them from.
    if (IsOffered() || menu == nullptr) {
        Show(ImgNewWeapon.get(), false);
        Show(ImgCanUpgrade.get(), false);
        return;
    }
    // operator[] adds an entry for an unknown weapon, which reads as false and hides the dot.
    Show(ImgNewWeapon.get(), menu->WeaponCanUnlockDic[weaponId]);
    Show(ImgCanUpgrade.get(), menu->WeaponCanUpgradeDic[weaponId]);
}

void GroupWeaponItem::RefreshTrialMarks() {
    const GameFlow& f = GameFlow::Current();
    if (!HasOffer(f)) {
        Show(ImgMaxLevelFreeTrial.get(), false);
        Show(ImgMaxLevelFreeTrialVideo.get(), false);
        return;
    }
    Show(ImgMaxLevelFreeTrial.get(), IsOffered());
    // The video mark goes once the video was seen, while the free trial mark stays as long as the
    // offer does.
    Show(ImgMaxLevelFreeTrialVideo.get(), IsOffered() && !f.HasSeenWeaopnTrialVideo);
}

// The selected mark follows the click, while the used mark follows what the slot holds. If the
// slot holds A and a locked B is clicked, B becomes selected and A stays used. During a chosen
// trial both marks follow the id.
void GroupWeaponItem::OnSelected(std::string id) {
    Show(ImgSelected.get(), id == weaponId);
    const GameFlow& f = GameFlow::Current();
    if (f.IsChooseTrialWeapon) {
        Show(ImgUsed.get(), id == weaponId);
    } else {
        auto it = PlayerState::Current().SlotWeaponIdDic.find(currentSlotId);
        Show(ImgUsed.get(), it != PlayerState::Current().SlotWeaponIdDic.end() && it->second == weaponId);
    }
}

void GroupWeaponItem::OnUnlocked(std::string id) {
    if (id == weaponId) RefreshLook();
}

void GroupWeaponItem::OnRedDot() {
    RefreshRedDots();
}

// An offer that starts or ends can change all three parts, so all are recomputed.
void GroupWeaponItem::OnTrial() {
    RefreshLook();
    RefreshRedDots();
    RefreshTrialMarks();
}

// An offered weapon is chosen at once if its video was seen, else the video is requested first.
// Any other weapon goes to the slot only if owned. The guide event is sent on that last path
// alone.
void GroupWeaponItem::OnClickSelect() {
    GameFlow& f = GameFlow::Current();
    if (IsOffered()) {
        if (f.HasSeenWeaopnTrialVideo) {
            ChooseTrial();
            return;
        }
        MenuAds::Log("ClickTrialWeaponVideo", MenuAds::LevelAndPrefab());
        // The callback can run after this item is gone, so it holds a Ref and tests it. The flow
        // flags are updated either way, and only the work on the item is skipped.
        engine::Ref<GroupWeaponItem> self(this);
        MenuAds::RewardVideo(
            "VideoParameterTrialWeapon",
            [self] {
                MenuAds::Log("ClickTrialWeaponVideoSucceed", MenuAds::LevelAndPrefab());
                GameFlow& flow = GameFlow::Current();
                // Must be set before ChooseTrial: with the other flag cleared it alone keeps
                // IsOffered true, and RefreshLook would otherwise draw an unowned weapon as
                // locked.
                flow.HasSeenWeaopnTrialVideo = true;
                flow.IsShowingWeaponCanTrial = false;
                if (auto* item = self.get()) {
                    Show(item->ImgMaxLevelFreeTrialVideo.get(), false);
                    item->ChooseTrial();
                }
            },
            [] {
                // With the video unseen, clearing this flag ends the offer, and the event makes
                // the items drop their trial look.
                GameFlow::Current().IsShowingWeaponCanTrial = false;
                EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponTrial);
            });
        return;
    }
    if (Owned(weaponId)) {
        // Cleared before the events, so that OnSelected and SlotPorts::WeaponOf go back to the
        // stored weapon, which is updated on the next line.
        f.IsChooseTrialWeapon = false;
        UserData::UpdateSlotWeapon(currentSlotId, weaponId);
        EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponSlotInfo, currentSlotId);
        EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, weaponId);
    }
    // Sent for a weapon that is not owned too, so a locked one can be selected without entering
    // the slot.
    EventDispatcher::TriggerEvent(Texts::EventOnSelectedWeaponToSlot, weaponId);
    GuideManager::Instance().OnGuideEvent(GuideEvent::SelectWeapon);
}

// The flag goes first because listeners depend on it: SlotPorts::WeaponOf then returns the trial
// weapon and OnSelected marks it as used. The weapon stored for the slot is not changed here.
void GroupWeaponItem::ChooseTrial() {
    GameFlow& f = GameFlow::Current();
    f.IsChooseTrialWeapon = true;
    RefreshLook();
    EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponSlotInfo, currentSlotId);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, f.ShowingWeaponCanTrialId);
    EventDispatcher::TriggerEvent(Texts::EventOnSelectedWeaponToSlot, f.ShowingWeaponCanTrialId);
}

void GroupWeaponItem::Reflect(engine::Reflector& r) {
    r.Field("weaponId", weaponId);
    r.Field("currentSlotId", currentSlotId);
    r.Field("ImgIcon", ImgIcon);
    r.Field("ImgBG", ImgBG);
    r.Field("ImgLockedBG", ImgLockedBG);
    r.Field("ImgLockIcon", ImgLockIcon);
    r.Field("ImgUsed", ImgUsed);
    r.Field("ImgSelected", ImgSelected);
    r.Field("ImgNewWeapon", ImgNewWeapon);
    r.Field("ImgCanUpgrade", ImgCanUpgrade);
    r.Field("ImgMaxLevelFreeTrial", ImgMaxLevelFreeTrial);
    r.Field("ImgMaxLevelFreeTrialVideo", ImgMaxLevelFreeTrialVideo);
    r.Method("OnClickSelect", [this](const nlohmann::json&) {
        OnClickSelect();
        return nlohmann::json();
    });
}
