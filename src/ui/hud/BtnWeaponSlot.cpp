/*
 * Draws one weapon slot button as open, locked or ready to unlock, together with its marks. Init
 * binds the button to a slot number and picks the view: an owned or trial slot shows its weapon,
 * and the others go to ShowLocked, which shows the condition still to be met. After that, events
 * redraw the button, and each handler compares its slot with cacheSlotId, so Init has to run
 * before they can match. SlotButtonsGroup calls Init and passes on slot changes.
 */
#include "ui/hud/BtnWeaponSlot.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/hud/SlotPorts.h"
#include "ui/widgets/ModelIcons.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowText(const engine::Ref<engine::Text>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
// A missing GameFlow counts as not being in the menu, so the menu-only marks stay hidden.
bool InMenu() {
    return GameFlow::Instance && GameFlow::Instance->state == GameState::Ready;
}
}  // namespace

std::string BtnWeaponSlot::Colored(const std::string& text, bool met) {
    return met ? text : "<color=#FF8170FF>" + text + "</color>";
}

void BtnWeaponSlot::Awake() {
    EventDispatcher::AddEventListener(Texts::EventUpdateWeaponSlotInfo, this,
                                      &BtnWeaponSlot::OnUpdateWeaponSlotName);
    EventDispatcher::AddEventListener(Texts::EventUpdateSlotInfoSelected, this,
                                      &BtnWeaponSlot::OnCloseGroupWeaponList);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &BtnWeaponSlot::OnUpdateRedDot);
    EventDispatcher::AddEventListener(Texts::EventUpdateWeaponTrial, this,
                                      &BtnWeaponSlot::OnUpdateWeaponTrial);
}

void BtnWeaponSlot::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateWeaponSlotInfo, this,
                                         &BtnWeaponSlot::OnUpdateWeaponSlotName);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateSlotInfoSelected, this,
                                         &BtnWeaponSlot::OnCloseGroupWeaponList);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &BtnWeaponSlot::OnUpdateRedDot);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateWeaponTrial, this,
                                         &BtnWeaponSlot::OnUpdateWeaponTrial);
}

void BtnWeaponSlot::OnUpdateWeaponSlotName(const int& slot) {
    if (slot == cacheSlotId) Init(slot);
}

// Each button hears this event, so opening the list for one slot also clears the selected mark on
// the others.
void BtnWeaponSlot::OnCloseGroupWeaponList(const bool& open, const int& slot) {
    Show(ImgSelected, open && slot == cacheSlotId);
}

void BtnWeaponSlot::Init(int slot) {
    cacheSlotId = slot;
    const GameFlow* flow = GameFlow::Instance;
    // A slot whose trial weapon has been chosen is drawn as open though the player may not own it.
    const bool trialSlot = flow && flow->IsChooseTrialWeapon && flow->ShowingWeaponCanTrialSlotId == slot;
    const std::string weaponId = SlotPorts::WeaponOf(slot);
    auto info = GameDataManager::WeaponInfos.find(weaponId);
    cacheWeaponInfo = info != GameDataManager::WeaponInfos.end() ? info->second : nullptr;
    auto& ports = FlowPorts::Get();
    auto unlock = GameDataManager::SlotUnlockInfoDic.find(slot);
    // A slot that needs only a level costs nothing, so in the menu it is unlocked as soon as the
    // check passes, without a tap. Slots with a diamond or video condition wait for the click
    // handled in SlotButtonsGroup.
    if (InMenu() && !SlotPorts::Owned(slot) && unlock != GameDataManager::SlotUnlockInfoDic.end() &&
        unlock->second.UnlockType == UnlockType::Level && ports.savedGame().CheckSlotCanUnlock(slot))
        ports.savedGame().UnlockSlot(slot, nullptr);
    // Ownership is asked again, not kept from the test above, because the unlock may just have
    // changed it.
    if (SlotPorts::Owned(slot) || trialSlot) {
        Show(ImgBackground, true);
        Show(ImgLock, false);
        Show(ImgUnlock, false);
        ShowText(TextUnlockLevel, false);
        Show(TextUnlockDiamond, false);
        Show(ImgVideo, false);
        if (ImgWeapon) {
            if (cacheWeaponInfo)
                ModelIcons::Apply(*ImgWeapon, "Weapons/" + cacheWeaponInfo->PrefabName,
                                  "UIAssets/Weapons/" + weaponId);
            // Without a sprite the image is made fully transparent, while its object stays active.
            ImgWeapon->color.a = ImgWeapon->sprite() ? 1.f : 0.f;
            ImgWeapon->gameObject()->SetActive(true);
        }
        return;
    }
    ShowLocked();
}

void BtnWeaponSlot::SetDiamondText(const std::string& text) {
    if (!TextUnlockDiamond) return;
    // TextUnlockDiamond is a group object, so the label is looked up among its children; the
    // argument true is there to include inactive ones.
    engine::Text* t = TextUnlockDiamond->GetComponentInChildren<engine::Text>(true);
    if (t) t->text = text;
}

// Draws the locked view for cacheSlotId, which Init has set. Exactly one of ImgUnlock and ImgLock
// is asked to show, and outside the menu it is the lock, even if the slot could be unlocked.
void BtnWeaponSlot::ShowLocked() {
    if (ImgWeapon) ImgWeapon->gameObject()->SetActive(false);
    Show(ImgBackground, false);
    const bool can = FlowPorts::Get().savedGame().CheckSlotCanUnlock(cacheSlotId);
    Show(ImgUnlock, InMenu() && can);
    Show(ImgLock, !(InMenu() && can));
    auto it = GameDataManager::SlotUnlockInfoDic.find(cacheSlotId);
    // Without an unlock entry the condition texts and the video mark keep their last state.
    if (it == GameDataManager::SlotUnlockInfoDic.end()) return;
    const SlotUnlockInfo& u = it->second;
    const int level = GameFlow::Instance ? GameFlow::Instance->player.currentLevel : 1;
    const int diamonds = GameFlow::Instance ? GameFlow::Instance->player.Diamond : 0;
    const std::string levelText = std::string(Texts::String_LEVEL) + std::to_string(u.UnlockLevel);
    auto showLevel = [&](bool on, bool met) {
        ShowText(TextUnlockLevel, on);
        if (on && TextUnlockLevel) TextUnlockLevel->text = Colored(levelText, met);
    };
    auto showDiamond = [&](bool on, bool met) {
        Show(TextUnlockDiamond, on);
        if (on) SetDiamondText(Colored(std::to_string(u.UnlockDiamond), met));
    };
    switch (u.UnlockType) {
        case UnlockType::Level:
            showLevel(true, can);
            showDiamond(false, true);
            Show(ImgVideo, false);
            break;
        case UnlockType::Diamond:
            showDiamond(true, can);
            showLevel(false, true);
            Show(ImgVideo, false);
            break;
        // The two conditions show one after the other. For a slot needing level 8 and 200
        // diamonds, a level 5 player sees the level in red; at level 8 with 150 diamonds the level
        // goes and a red 200 appears, which turns plain at 200 diamonds.
        case UnlockType::LevelAndDiamond:
            showLevel(level < u.UnlockLevel, false);
            showDiamond(level >= u.UnlockLevel, diamonds >= u.UnlockDiamond);
            Show(ImgVideo, false);
            break;
        // The video mark replaces the level text once the level is reached, so the two are not
        // shown together.
        case UnlockType::LevelAndVideo:
            showLevel(level < u.UnlockLevel, false);
            Show(ImgVideo, level >= u.UnlockLevel);
            showDiamond(false, true);
            break;
        default:
            break;
    }
}

// Not subscribed in Awake: SlotButtonsGroup receives the slot event and calls this on each of its
// buttons.
void BtnWeaponSlot::OnUpdateSlotSelected(const int& slot) {
    Show(ImgUsed, slot == cacheSlotId);
}

void BtnWeaponSlot::OnUpdateRedDot() {
    GameMenu* m = GameMenu::Live();
    if (!InMenu() || !m) {
        Show(ImgNewWeapon, false);
        Show(ImgCanUpgrade, false);
        return;
    }
    // While a trial is on offer for this slot, the new-weapon mark gives way to it; the upgrade
    // mark does not depend on the offer.
    const bool offerHere = m->IsShowingWeaponCanTrial && m->ShowingWeaponCanTrialSlotId == cacheSlotId;
    Show(ImgNewWeapon, m->SlotNewWeaponDic[cacheSlotId] && !offerHere);
    Show(ImgCanUpgrade, m->SlotUpgradeDic[cacheSlotId]);
}

// Tests IsShowingWeaponCanTrial, the offer, whereas Init tests IsChooseTrialWeapon, the choice. An
// offer alone therefore does not open the slot.
void BtnWeaponSlot::OnUpdateWeaponTrial() {
    const GameFlow* f = GameFlow::Instance;
    Show(ImgFreeTrial,
         InMenu() && f && f->IsShowingWeaponCanTrial && f->ShowingWeaponCanTrialSlotId == cacheSlotId);
}

void BtnWeaponSlot::Reflect(engine::Reflector& r) {
    r.Field("cacheSlotId", cacheSlotId);
    r.Field("ImgBackground", ImgBackground);
    r.Field("ImgWeapon", ImgWeapon);
    r.Field("ImgLock", ImgLock);
    r.Field("ImgUnlock", ImgUnlock);
    r.Field("TextUnlockLevel", TextUnlockLevel);
    r.Field("TextUnlockDiamond", TextUnlockDiamond);
    r.Field("ImgVideo", ImgVideo);
    r.Field("ImgUsed", ImgUsed);
    r.Field("ImgSelected", ImgSelected);
    r.Field("ImgNewWeapon", ImgNewWeapon);
    r.Field("ImgCanUpgrade", ImgCanUpgrade);
    r.Field("ImgFreeTrial", ImgFreeTrial);
    r.Field("TextSlot", TextSlot);
}
