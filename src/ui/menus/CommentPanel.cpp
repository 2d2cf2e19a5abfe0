/*
 * Runs the rate prompt as two groups of which one is visible, with currentState telling
 * OnClickClose which answer closing stands for. Init has to run for each showing, because it
 * resets the groups and counts the showing. The count and the IsNewRateShown flag live in
 * PlayerState, and the count also ends each log name.
 */
#include "ui/menus/CommentPanel.h"

#include "common/BoundedCount.h"
#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/Reflector.h"
#include "platform/services/Device.h"
#include "ui/flow/MenuAds.h"

void CommentPanel::Init() {
    if (auto* g = GroupOne.get()) g->SetActive(true);
    if (auto* g = GroupTwo.get()) g->SetActive(false);
    if (auto* t = TextDiamondCount.get()) t->text = std::to_string(StaticDatas::RateDiamond);
    currentState = CommentPanelState::One;
    // Raised before the cap check and the log call, so both work with the count after this
    // showing.
    PlayerState::Current().NewRatePanelShowTimes =
        BoundedCount::Add("NewRatePanelShowTimes", PlayerState::Current().NewRatePanelShowTimes, 1);
    // With a RateMaxTimes of 3, a count of 3 sets the flag, while the panel now on screen can
    // still be answered.
    if (PlayerState::Current().NewRatePanelShowTimes >= StaticDatas::RateMaxTimes)
        PlayerState::Current().IsNewRateShown = true;
    Log("ShowRatePanel");
}

// Appends the showing count to the name: "RateNo" at a count of 2 is logged as "RateNo2".
void CommentPanel::Log(const char* name) const {
    MenuAds::Log(name + std::to_string(PlayerState::Current().NewRatePanelShowTimes), {});
}

void CommentPanel::Hide() {
    gameObject()->SetActive(false);
}

void CommentPanel::OnClickNo() {
    Hide();
    Log("RateNo");
}

void CommentPanel::OnClickToTwo() {
    if (auto* g = GroupOne.get()) g->SetActive(false);
    if (auto* g = GroupTwo.get()) g->SetActive(true);
    currentState = CommentPanelState::Two;
    Log("RateYesStepOne");
}

void CommentPanel::OnClickToComment() {
    engine::Vector3 from = ImgDiamond ? ImgDiamond->transform()->position() : transform()->position();
    // Starting from the same point means that without a counter object the flight simply covers no
    // distance.
    engine::Vector3 to = from;
    if (engine::GameObject* counter = engine::GameObject::Find("ImgDiamond"))
        to = counter->transform()->position();
    EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                  EasyDiamondParameter(from, to, DiamondSpawnerType::Diamond, 0));
    // The diamonds are announced before the store page opens; nothing here waits for a rating or
    // checks one.
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, StaticDatas::RateDiamond);
    engine::Device::OpenStorePage();
    Hide();
    PlayerState::Current().IsNewRateShown = true;
    Log("RateYesStepTwo");
}

void CommentPanel::OnClickClose() {
    if (currentState == CommentPanelState::Two)
        OnClickToComment();
    else
        OnClickNo();
}

void CommentPanel::Reflect(engine::Reflector& r) {
    r.Field("GroupOne", GroupOne);
    r.Field("GroupTwo", GroupTwo);
    r.Field("ImgDiamond", ImgDiamond);
    r.Field("TextDiamondCount", TextDiamondCount);
    r.Field("currentState", currentState);
    // The inner lambda copies fn because the method may be called after bind has returned, while r
    // is used only during this call.
    auto bind = [&r](const char* name, auto fn) {
        r.Method(name, [fn](const nlohmann::json&) {
            fn();
            return nlohmann::json();
        });
    };
    bind("Init", [this] { Init(); });
    bind("OnClickNo", [this] { OnClickNo(); });
    bind("OnClickToTwo", [this] { OnClickToTwo(); });
    bind("OnClickToComment", [this] { OnClickToComment(); });
    bind("OnClickClose", [this] { OnClickClose(); });
}
