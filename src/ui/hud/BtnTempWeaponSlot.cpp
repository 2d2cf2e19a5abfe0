/*
 * Runs the slot that holds a picked-up weapon. EventTriggerTempWeapon stores the slot in use, sets
 * the battle's temp-weapon flag, shows the icon and selects this slot. The way back is either the
 * recover event, which also switches the weapon and plays the out clip, or the stop event, which
 * only clears the flag and reselects. The flag lives in the battle port, not here, so
 * BtnSuperFireSlot reads the same state.
 */
#include "ui/hud/BtnTempWeaponSlot.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "ui/flow/FlowPorts.h"
#include "ui/hud/SlotPorts.h"
#include "ui/widgets/ModelIcons.h"

void BtnTempWeaponSlot::Awake() {
    Subscribe(true);
    if (const auto selected = FlowPorts::Get().savedGame().SelectedSlot()) Remember(*selected);
}

void BtnTempWeaponSlot::OnEnable() {
    PlayClip(Texts::AnimationWeaponSlotStayOut);
}

void BtnTempWeaponSlot::OnDestroy() {
    Subscribe(false);
}

void BtnTempWeaponSlot::Subscribe(bool on) {
    using B = BtnTempWeaponSlot;
    if (on) {
        EventDispatcher::AddEventListener(Texts::EventTriggerTempWeapon, this, &B::OnTriggerTempWeapon);
        EventDispatcher::AddEventListener(Texts::EventUpdateSlotUsed, this, &B::OnUpdateSlotSelected);
        EventDispatcher::AddEventListener(Texts::EventStopTempWeapon, this, &B::OnStopTempWeapon);
        EventDispatcher::AddEventListener(Texts::EventRecoverLastSelectSlotOnTemp, this,
                                          &B::OnRecoverLastSelectSlotOnTemp);
    } else {
        EventDispatcher::RemoveEventListener(Texts::EventTriggerTempWeapon, this, &B::OnTriggerTempWeapon);
        EventDispatcher::RemoveEventListener(Texts::EventUpdateSlotUsed, this, &B::OnUpdateSlotSelected);
        EventDispatcher::RemoveEventListener(Texts::EventStopTempWeapon, this, &B::OnStopTempWeapon);
        EventDispatcher::RemoveEventListener(Texts::EventRecoverLastSelectSlotOnTemp, this,
                                             &B::OnRecoverLastSelectSlotOnTemp);
    }
}

bool BtnTempWeaponSlot::UsingTemp() {
    return FlowPorts::Get().battle().IsUseTempWeapon();
}

void BtnTempWeaponSlot::SetUsingTemp(bool on) {
    FlowPorts::Get().battle().SetUseTempWeapon(on);
}

void BtnTempWeaponSlot::Remember(int slot) {
    if (std::find(DontCacheSlotIds.begin(), DontCacheSlotIds.end(), slot) == DontCacheSlotIds.end())
        lastSelectedSlotId = slot;
}

// The running clip is stopped first, so an in clip cut short by an out clip does not go on beside
// it. Without an Animation component the call does nothing.
void BtnTempWeaponSlot::PlayClip(std::string_view clip) {
    if (auto* anim = gameObject()->GetComponent<engine::Animation>()) {
        anim->Stop();
        anim->Play(clip);
    }
}

void BtnTempWeaponSlot::OnTriggerTempWeapon(const std::string& weaponId) {
    // Stores the slot being left before Select moves on. If a second drop comes while slot 3 is
    // selected, 3 is in DontCacheSlotIds, so the slot stored at the first drop stays.
    if (const auto selected = FlowPorts::Get().savedGame().SelectedSlot()) Remember(*selected);
    SetUsingTemp(true);
    ShowWeapon(weaponId);
    EventDispatcher::TriggerEvent(Texts::EventSwitchTempWeapon, weaponId);
    SlotPorts::Select(SlotId);
    PlayClip(Texts::AnimationWeaponSlotIn);
}

void BtnTempWeaponSlot::ShowWeapon(const std::string& weaponId) {
    engine::Image* img = ImgWeapon.get();
    if (!img) return;
    // An id that is not in WeaponInfos, or has a null entry, leaves the icon as it was.
    const auto info = GameDataManager::WeaponInfos.find(weaponId);
    if (info != GameDataManager::WeaponInfos.end() && info->second)
        ModelIcons::Apply(*img, "Weapons/" + info->second->PrefabName, "UIAssets/Weapons/" + weaponId);
    // Alpha 0 hides an image that has no sprite to draw.
    img->color.a = img->sprite() ? 1.f : 0.f;
}

void BtnTempWeaponSlot::OnUpdateSlotSelected(const int& slot) {
    Remember(slot);
}

// Goes through the event instead of calling the handler, because SlotButtonsGroup listens to it
// too and brings the slot row back in.
void BtnTempWeaponSlot::OnClickDropWeapon() {
    EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
}

void BtnTempWeaponSlot::OnRecoverLastSelectSlotOnTemp() {
    // The flag is the guard: it is cleared before the other events go out, so a repeated recover
    // event returns here and does not switch weapons twice.
    if (!UsingTemp()) return;
    SetUsingTemp(false);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, SlotPorts::WeaponOf(lastSelectedSlotId));
    SlotPorts::Select(lastSelectedSlotId);
    PlayClip(Texts::AnimationWeaponSlotOut);
}

// Clears the flag in every case, but selects the stored slot only if it counts as regular.
void BtnTempWeaponSlot::OnStopTempWeapon() {
    SetUsingTemp(false);
    if (SlotPorts::IsRegular(lastSelectedSlotId)) SlotPorts::Select(lastSelectedSlotId);
}

void BtnTempWeaponSlot::Reflect(engine::Reflector& r) {
    r.Field("SlotId", SlotId);
    r.Field("DontCacheSlotIds", DontCacheSlotIds);
    r.Field("lastSelectedSlotId", lastSelectedSlotId);
    r.Field("ImgWeapon", ImgWeapon);
    r.Method("OnClickDropWeapon", [this](const nlohmann::json&) {
        OnClickDropWeapon();
        return nlohmann::json();
    });
}
