/*
 * Switches the HUD to the super fire slot, for a rewarded video or free, and later puts the
 * earlier slot back. A click and the guide's click both end in ChooseSuperFire, which sets
 * hasSeenVideo; the stop and recover events return to lastSelectedSlotId and clear that flag. The
 * slot to return to is refreshed from the saved selection and from slot events, passing over the
 * slots listed in DontCacheSlotIds.
 */
#include "ui/hud/BtnSuperFireSlot.h"

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"
#include "ui/hud/SlotPorts.h"

void BtnSuperFireSlot::Awake() {
    FlowPorts::Get().tutorial().RegisterGuideTarget("SuperFireGuideBtn", GuideButton.get());
    Subscribe(true);
    // Seeds the slot to return to before a slot event has come. With no saved selection the field
    // keeps its value, 1 by default.
    if (const auto selected = FlowPorts::Get().savedGame().SelectedSlot()) Remember(*selected);
}

void BtnSuperFireSlot::OnDestroy() {
    Subscribe(false);
}

// Keep the two lists matched: a listener added without its removal would stay registered for this
// object after OnDestroy.
void BtnSuperFireSlot::Subscribe(bool on) {
    using B = BtnSuperFireSlot;
    if (on) {
        EventDispatcher::AddEventListener(Texts::EventUpdateSlotUsed, this, &B::OnUpdateSlotSelected);
        EventDispatcher::AddEventListener(Texts::EventStopSuperFire, this, &B::OnStopSuperFire);
        EventDispatcher::AddEventListener(Texts::EventRecoverLastSelectSlotOnSuper, this,
                                          &B::OnRecoverLastSelectSlotOnSuper);
        EventDispatcher::AddEventListener(Texts::EventContinueGameSuperFire, this, &B::ChooseSuperFire);
    } else {
        EventDispatcher::RemoveEventListener(Texts::EventUpdateSlotUsed, this, &B::OnUpdateSlotSelected);
        EventDispatcher::RemoveEventListener(Texts::EventStopSuperFire, this, &B::OnStopSuperFire);
        EventDispatcher::RemoveEventListener(Texts::EventRecoverLastSelectSlotOnSuper, this,
                                             &B::OnRecoverLastSelectSlotOnSuper);
        EventDispatcher::RemoveEventListener(Texts::EventContinueGameSuperFire, this, &B::ChooseSuperFire);
    }
}

// Tells whether a slot may become the one to return to, not whether it is stored already. With the
// default list {3, 4}, slot 2 gives true and slot 4 false.
bool BtnSuperFireSlot::IsCached(int slot) const {
    return std::find(DontCacheSlotIds.begin(), DontCacheSlotIds.end(), slot) == DontCacheSlotIds.end();
}

void BtnSuperFireSlot::Remember(int slot) {
    if (IsCached(slot)) lastSelectedSlotId = slot;
}

void BtnSuperFireSlot::OnClickSuperFire() {
    if (hasSeenVideo) {
        ChooseSuperFire();
        return;
    }
    GameMenu* m = GameMenu::Live();
    FlowAds& ads = FlowPorts::Get().ads();
    const std::string level = m ? std::to_string(m->player.currentLevel) : "1";
    const std::string prefab = FlowPorts::Get().battle().CurrentPrefabName().value_or(std::string());
    ads.LogEvent(std::string(Texts::StatisticsEventResetSuperFire), {"level", level, "prefabName", prefab});
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    // The reward callback can run after the button is gone, so it holds a Ref and checks it. Level
    // and prefab are copied so that both log entries carry the same values.
    auto self = engine::Ref<BtnSuperFireSlot>(this);
    const bool started = ads.PlayRewardVideo(
        std::string(Texts::VideoParameterResetSuperFire), level, prefab,
        [self, level, prefab] {
            EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
            FlowPorts::Get().ads().LogEvent(std::string(Texts::StatisticsEventResetSuperFireSucceed),
                                            {"level", level, "prefabName", prefab});
            if (BtnSuperFireSlot* b = self.get()) b->ChooseSuperFire();
        },
        [] { EventDispatcher::TriggerEvent(Texts::EventShowLoading, false); },
        [] { MenuAds::ShowVideoFailed(); });
    if (!started) EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

// The guide's path asks for no video but still sets hasSeenVideo through ChooseSuperFire, so the
// stop and recover handlers act afterwards.
void BtnSuperFireSlot::OnGuideClickSuperFire() {
    FlowPorts::Get().tutorial().GuideEvent("UseSuperFire");
    ChooseSuperFire();
}

void BtnSuperFireSlot::ChooseSuperFire() {
    hasSeenVideo = true;
    if (ImgVideo) ImgVideo->SetActive(false);
    auto& ports = FlowPorts::Get();
    // Must run before the Select below, while the saved selection can still be the slot being
    // left. Leaving slot 1 stores 1; if slot 4 is already selected, Remember ignores it and 1
    // stays.
    if (const auto selected = ports.savedGame().SelectedSlot()) Remember(*selected);
    const std::string weapon = ports.savedGame().SlotWeaponId(SlotId);
    if (!weapon.empty()) EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, weapon);
    SlotPorts::Select(SlotId);
    if (ports.battle().IsUseTempWeapon())
        EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
}

void BtnSuperFireSlot::OnUpdateSlotSelected(const int& slot) {
    if (ImgEffect) ImgEffect->SetActive(slot == SlotId);
    if (!IsCached(slot)) return;
    lastSelectedSlotId = slot;
    if (ImgVideo) ImgVideo->SetActive(true);  // the mark shows again, but the next choice stays free
}

void BtnSuperFireSlot::OnStopSuperFire() {
    // With no super fire chosen, or no regular slot to go back to, the selection and the flag stay
    // as they are.
    if (!hasSeenVideo || !SlotPorts::IsRegular(lastSelectedSlotId)) return;
    SlotPorts::Select(lastSelectedSlotId);
    hasSeenVideo = false;
}

// Works as OnStopSuperFire does, but first raises EventSwitchWeapon with the weapon of the slot
// being restored.
void BtnSuperFireSlot::OnRecoverLastSelectSlotOnSuper() {
    if (!hasSeenVideo || !SlotPorts::IsRegular(lastSelectedSlotId)) return;
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, SlotPorts::WeaponOf(lastSelectedSlotId));
    SlotPorts::Select(lastSelectedSlotId);
    hasSeenVideo = false;
}

void BtnSuperFireSlot::Reflect(engine::Reflector& r) {
    r.Field("SlotId", SlotId);
    r.Field("DontCacheSlotIds", DontCacheSlotIds);
    r.Field("lastSelectedSlotId", lastSelectedSlotId);
    r.Field("hasSeenVideo", hasSeenVideo);
    r.Field("ImgVideo", ImgVideo);
    r.Field("ImgEffect", ImgEffect);
    r.Field("GuideButton", GuideButton);
    r.Method("OnClickSuperFire", [this](const nlohmann::json&) {
        OnClickSuperFire();
        return nlohmann::json();
    });
    r.Method("OnGuideClickSuperFire", [this](const nlohmann::json&) {
        OnGuideClickSuperFire();
        return nlohmann::json();
    });
}
