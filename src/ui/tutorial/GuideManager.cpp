/*
 * Moves the tutorial steps of the bound progress map through their states as game events arrive.
 * OnGuideEvent walks the map: an Active step whose trigger matches is tested by Check and started,
 * and a Guiding step whose completion event matches closes its listed steps, hides the overlay and
 * turns Deactive followers Active. Followers triggered by AtOnce get that event later through
 * DeferAtOnce. Events and controls may also be given by name, looked up in tables indexed by enum
 * value.
 */
#include "ui/tutorial/GuideManager.h"

#include <spdlog/spdlog.h>

#include "common/TimerDelay.h"
#include "platform/core/Reflector.h"
#include "platform/core/Settings.h"
#include "platform/resources/NamedRoots.h"

namespace {

// The task is taken by value so that the coroutine frame owns it; the caller's lambda is gone by
// the time the routine resumes.
engine::Routine SendAtEndOfFrame(std::function<void()> task) {
    co_await engine::EndOfFrame{};
    task();
}

}  // namespace

namespace {
// The position in the table is the enum value: EventByName casts the index, so "StartPlay" at
// index 2 gives the GuideEvent of value 2. A new event needs its name at the matching place.
constexpr std::string_view kEventNames[] = {"AtOnce",
                                            "UpdateMainMenu",
                                            "StartPlay",
                                            "EnterFire",
                                            "UnlockSlot2",
                                            "OpenWeaponListToUpgrade",
                                            "OpenWeaponListToUnlock",
                                            "UpgradeWeapon",
                                            "UnlockWeapon",
                                            "SelectWeapon",
                                            "EnterLevel3",
                                            "UseSuperFire",
                                            "ClickSlot0",
                                            "ClickAUTOFire"};
// Indexed by GuideObject value in the same way, with "None" at 0.
constexpr std::string_view kObjectNames[] = {
    "None",        "MainPlayBtn",      "PlayCtrlPanel",   "WeaponSlot0",      "WeaponSlot1",
    "WeaponSlot2", "UpgradeWeaponBtn", "UnlockWeaponBtn", "SecondWeaponItem", "SuperFireGuideBtn",
    "AUTOFireBtn"};
}  // namespace

std::optional<GuideEvent> GuideManager::EventByName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kEventNames); ++i)
        if (kEventNames[i] == name) return static_cast<GuideEvent>(i);
    return std::nullopt;
}

std::optional<GuideObject> GuideManager::ObjectByName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kObjectNames); ++i)
        if (kObjectNames[i] == name) return static_cast<GuideObject>(i);
    return std::nullopt;
}

void GuideManager::OnGuideEvent(std::string_view eventName) {
    if (auto e = EventByName(eventName)) {
        OnGuideEvent(*e);
        return;
    }
    spdlog::error("tutorial: unknown event '{}'", eventName);
}

void GuideManager::RegisterGuideObject(std::string_view objectName, engine::GameObject* control) {
    if (auto key = ObjectByName(objectName)) {
        RegisterGuideObject(*key, control);
        return;
    }
    spdlog::error("tutorial: unknown target '{}'", objectName);
}

GuideManager& GuideManager::Instance() {
    static GuideManager manager;
    return manager;
}

void GuideManager::RegisterGuideObject(GuideObject key, engine::GameObject* control) {
    GuideObjectDic[key] = engine::Ref<engine::GameObject>(control);
}

engine::GameObject* GuideManager::GuideObjectFor(GuideObject key) const {
    auto it = GuideObjectDic.find(key);
    return it == GuideObjectDic.end() ? nullptr : it->second.get();
}

void GuideManager::OnGuideEvent(GuideEvent e) {
    // The setting "tutorial" false runs the game as for a player who knows it (the autoplay bot).
    if (infos_ == nullptr || !engine::Settings::GetBool("tutorial", true)) return;
    // States change during the walk: a step finished early in the map readies followers that
    // later in the same walk may start on this very event.
    for (auto& [id, step] : *infos_) {
        // Steps are visited by ascending id. If step 1 completes on StartPlay and step 2 has PreId
        // 1 and trigger StartPlay, step 2 starts in this same walk; a follower with a lower id has
        // already been passed and needs a later event.
        const GuideStaticData& data = step.StaticData;
        if (step.GuideState == GuideState::Active && e == data.TriggerEvent) {
            if (Check(step) == Precondition::Holds) StartGuide(step);
        } else if (step.GuideState == GuideState::Guiding && e == data.CompleteEvent) {
            // CloseSteps must run before FinishGuide: a follower named in CloseIds is Finished by
            // then and isn't readied. The step itself stays WaitFinished unless its own id is in
            // that list.
            step.GuideState = GuideState::WaitFinished;
            CloseSteps(data);
            FinishGuide(step);
        }
    }
}

// The rule is chosen by the step's completion event, that is, by the action being taught, not by
// its trigger. Completion events without a case hold at once, as do all steps when no conditions
// are set.
GuideManager::Precondition GuideManager::Check(GuideInfo& step) {
    const GuideConditions* c = conditions_;
    if (c == nullptr) return Precondition::Holds;
    switch (step.StaticData.CompleteEvent) {
        case GuideEvent::UnlockSlot2:
            return !c->IsSlotOwned(2) && c->CanUnlockSlot(2) ? Precondition::Holds : Precondition::Waits;
        case GuideEvent::OpenWeaponListToUpgrade: {
            auto weapons = c->SlotWeapons(1);
            return !weapons.empty() && c->CanUpgradeWeapon(weapons[0]) ? Precondition::Holds
                                                                       : Precondition::Waits;
        }
        case GuideEvent::OpenWeaponListToUnlock: {
            auto weapons = c->SlotWeapons(1);
            bool ok = weapons.size() > 1 && !c->IsWeaponOwned(weapons[1]) && c->CanUnlockWeapon(weapons[1]);
            return ok ? Precondition::Holds : Precondition::Waits;
        }
        case GuideEvent::ClickSlot0:
            return c->IsSlotOwned(0) && c->SelectedSlot() != 0 ? Precondition::Holds : Precondition::Waits;
        case GuideEvent::ClickAUTOFire:
            return CheckAutoFire(step);
        default:
            return Precondition::Holds;
    }
}

// Reached through Check, which has already ruled out null conditions_. Slot 0 must be owned and
// selected here, while ClickSlot0 needs it owned but not selected, so the two lessons can't both
// hold.
GuideManager::Precondition GuideManager::CheckAutoFire(const GuideInfo& step) {
    const GuideConditions* c = conditions_;
    if (!c->IsSlotOwned(0) || c->SelectedSlot() != 0) return Precondition::Waits;
    if (!c->HasChangedAutoFire() && !c->IsAutoFire()) return Precondition::Holds;
    // The player already knows the button: the lesson is skipped for good.
    CloseSteps(step.StaticData);
    return Precondition::Skipped;
}

void GuideManager::StartGuide(GuideInfo& step) {
    step.GuideState = GuideState::Guiding;
    IsGuiding = true;
    if (host_ != nullptr) host_->ShowGuide(step.StaticData, GuideObjectFor(step.StaticData.GuideObject));
}

void GuideManager::CloseSteps(const GuideStaticData& step) {
    if (!step.CloseIds) return;
    for (int closeId : *step.CloseIds) {
        // Ids absent from the map are passed over; operator[] would insert a step while
        // OnGuideEvent is walking the map.
        auto it = infos_->find(closeId);
        if (it != infos_->end()) it->second.GuideState = GuideState::Finished;
    }
}

void GuideManager::FinishGuide(const GuideInfo& finished) {
    IsGuiding = false;
    if (host_ != nullptr) host_->HideGuide();
    bool atOnce = false;
    // Steps already past Deactive are left alone, so a closed follower isn't reopened. Several
    // AtOnce followers share one deferred event.
    for (auto& [id, step] : *infos_) {
        if (step.GuideState != GuideState::Deactive || step.StaticData.PreId != finished.Id) continue;
        step.GuideState = GuideState::Active;
        atOnce = atOnce || step.StaticData.TriggerEvent == GuideEvent::AtOnce;
    }
    if (atOnce) DeferAtOnce();
}

// Sending AtOnce directly would start a second walk inside the one that called FinishGuide. A
// deferral given through SetDeferral takes precedence over the routine.
void GuideManager::DeferAtOnce() {
    auto send = [this] { OnGuideEvent(GuideEvent::AtOnce); };
    if (defer_) {
        defer_(send);
        return;
    }
    engine::Component* host = TimerDelay::Host();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        spdlog::warn("tutorial: no routine host, the AtOnce step waits for the next event");
        return;
    }
    host->StartRoutine(SendAtEndOfFrame(send));
}

void GuideManager::RegisterNamedRoot() {
    engine::NamedRoots::Register("GuideManager", [](engine::Reflector& r) {
        GuideManager& m = Instance();
        r.Field("IsGuiding", m.IsGuiding);
        if (r.writing() && m.infos_ != nullptr) {
            nlohmann::json states = nlohmann::json::object();
            for (const auto& [id, info] : *m.infos_)
                states[std::to_string(id)] = static_cast<int>(info.GuideState);
            r.json()["States"] = std::move(states);
        }
        r.Method("OnGuideEvent", [&m](const nlohmann::json& args) {
            // A name or the enum value is accepted, so "StartPlay" and 2 send the same event; at()
            // throws when the argument is missing.
            const nlohmann::json& e = args.at(0);
            if (e.is_string())
                m.OnGuideEvent(e.get<std::string>());
            else
                m.OnGuideEvent(static_cast<GuideEvent>(e.get<int>()));
            return nlohmann::json();
        });
    });
}
