/*
 * Runs the row of weapon slot buttons: it numbers them, passes slot changes on to them and decides
 * what a tap does. In battle a tap only switches weapon; in the menu it also opens the weapon
 * list, or first unlocks the slot. The row slides out when a temporary weapon arrives and back in
 * on the recover event, opposite to BtnTempWeaponSlot, which listens to the same two events.
 */
#include "ui/hud/SlotButtonsGroup.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "ui/flow/ButtonAction.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/hud/BtnWeaponSlot.h"
#include "ui/hud/SlotPorts.h"

void SlotButtonsGroup::Awake() {
    Subscribe(true);
    InitAll();
    FlowTutorial& tutorial = FlowPorts::Get().tutorial();
    for (size_t i = 0; i < BtnWeaponSlots.size(); ++i)
        if (BtnWeaponSlots[i])
            tutorial.RegisterGuideTarget("WeaponSlot" + std::to_string(i), BtnWeaponSlots[i]->gameObject());
}

void SlotButtonsGroup::OnEnable() {
    PlayClip(Texts::AnimationWeaponSlotStayIn);
}

void SlotButtonsGroup::OnDestroy() {
    Subscribe(false);
}

void SlotButtonsGroup::Subscribe(bool on) {
    using S = SlotButtonsGroup;
    if (on) {
        EventDispatcher::AddEventListener(Texts::EventUpdateBtnSlots, this, &S::InitAll);
        EventDispatcher::AddEventListener(Texts::EventUpdateSlotUsed, this, &S::OnUpdateSlotSelected);
        EventDispatcher::AddEventListener(Texts::EventTriggerTempWeapon, this, &S::OnTriggerTempWeapon);
        EventDispatcher::AddEventListener(Texts::EventRecoverLastSelectSlotOnTemp, this,
                                          &S::OnRecoverLastSelectSlotOnTemp);
    } else {
        EventDispatcher::RemoveEventListener(Texts::EventUpdateBtnSlots, this, &S::InitAll);
        EventDispatcher::RemoveEventListener(Texts::EventUpdateSlotUsed, this, &S::OnUpdateSlotSelected);
        EventDispatcher::RemoveEventListener(Texts::EventTriggerTempWeapon, this, &S::OnTriggerTempWeapon);
        EventDispatcher::RemoveEventListener(Texts::EventRecoverLastSelectSlotOnTemp, this,
                                             &S::OnRecoverLastSelectSlotOnTemp);
    }
}

// The position in the vector is the slot number, so the third entry is slot 2. A null entry is
// skipped but keeps its number; reordering the vector would bind buttons to other slots.
void SlotButtonsGroup::InitAll() {
    for (size_t i = 0; i < BtnWeaponSlots.size(); ++i)
        if (BtnWeaponSlots[i]) BtnWeaponSlots[i]->Init(static_cast<int>(i));
}

void SlotButtonsGroup::OnUpdateSlotSelected(const int& slot) {
    for (auto& b : BtnWeaponSlots)
        if (b) b->OnUpdateSlotSelected(slot);
}

void SlotButtonsGroup::PlayClip(std::string_view clip) {
    if (auto* anim = gameObject()->GetComponent<engine::Animation>()) {
        anim->Stop();
        anim->Play(clip);
    }
}

void SlotButtonsGroup::OnTriggerTempWeapon(const std::string&) {
    PlayClip(Texts::AnimationWeaponSlotOut);
}

void SlotButtonsGroup::OnRecoverLastSelectSlotOnTemp() {
    PlayClip(Texts::AnimationWeaponSlotIn);
}

// The panel is made active before its Init is invoked with the slot. The event goes out even
// without a panel, and the buttons use it to move their selected mark.
void SlotButtonsGroup::OpenWeaponList(int slot) {
    GameMenu* m = GameMenu::Live();
    if (m && m->GroupWeaponList) {
        m->GroupWeaponList->SetActive(true);
        ButtonAction::InvokeOn(m->GroupWeaponList.get(), "", "Init", nlohmann::json::array({slot}));
    }
    EventDispatcher::TriggerEvent(Texts::EventUpdateSlotInfoSelected, true, slot);
}

void SlotButtonsGroup::OnClickBtnSwitchWeapon(int slot) {
    const GameFlow* flow = GameFlow::Instance;
    if (!flow) return;
    // A chosen trial weapon lets its slot be used without being owned, in battle and in the menu
    // alike.
    const bool trial = flow->IsChooseTrialWeapon && flow->ShowingWeaponCanTrialSlotId == slot;
    const bool owned = SlotPorts::Owned(slot);
    auto& ports = FlowPorts::Get();
    // Outside the Ready state a locked slot ignores the tap: unlocking is left to the menu.
    if (flow->state != GameState::Ready) {
        if (!trial && !owned) return;
        if (slot == 0) ports.tutorial().GuideEvent("ClickSlot0");
        EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, SlotPorts::WeaponOf(slot));
        SlotPorts::Select(slot);
        return;
    }
    if (!trial && !owned) {
        if (!ports.savedGame().CheckSlotCanUnlock(slot)) return;
        if (slot == 2) ports.tutorial().GuideEvent("UnlockSlot2");
        // The unlock may finish after the row is gone, so the callback checks the Ref before
        // opening the list. The events and the selection do not need the row and go ahead.
        auto self = engine::Ref<SlotButtonsGroup>(this);
        ports.savedGame().UnlockSlot(slot, [self, slot] {
            // Comes first so that the button runs Init again and is redrawn with its new state
            // before the list opens.
            EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponSlotInfo, slot);
            if (SlotButtonsGroup* g = self.get()) g->OpenWeaponList(slot);
            EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon,
                                          FlowPorts::Get().savedGame().SlotWeaponId(slot));
            SlotPorts::Select(slot);
        });
        // The rest of the work belongs to the callback; going on here would select a slot whose
        // unlock may not have finished.
        return;
    }
    OpenWeaponList(slot);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, SlotPorts::WeaponOf(slot));
    SlotPorts::Select(slot);
}

void SlotButtonsGroup::Reflect(engine::Reflector& r) {
    r.Field("BtnWeaponSlots", BtnWeaponSlots);
    r.Method("OnClickBtnSwitchWeapon", [this](const nlohmann::json& a) {
        // A call without arguments counts as a tap on slot 0.
        OnClickBtnSwitchWeapon(a.empty() ? 0 : a.at(0).get<int>());
        return nlohmann::json();
    });
}
