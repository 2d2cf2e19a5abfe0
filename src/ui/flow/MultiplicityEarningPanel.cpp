/*
 * Pays out the idle bank once, either as it stands or multiplied after a rewarded video. Both
 * buttons follow the same path: credit the bank and empty it, send coins flying to the counter,
 * then hide the panel. The bank lives in the shared player state, not here, so the amount paid is
 * the one held when the credit runs.
 */
#include "ui/flow/MultiplicityEarningPanel.h"

#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/Reflector.h"
#include "ui/flow/MenuAds.h"
#include "ui/tutorial/GuideManager.h"

void MultiplicityEarningPanel::Init() {
    const int bank = PlayerState::Current().GrandTotalEarning;
    if (auto* t = TextEarnings.get()) t->text = std::to_string(bank);
    // Uses the same factor as the video payout, so the offer matches it: a bank of 500 with a
    // factor of 3 shows 1500.
    if (auto* t = TextMultiplicityEarnings.get())
        t->text = std::to_string(bank * StaticDatas::MultiplicityEarningPower);
    MenuAds::Log("ShowMultiplicityEarningPanel", {});
}

// The event must go out before the bank is zeroed, since its amount is computed from it: power 3
// on 500 sends 1500. A further call then credits 0. The guide event comes last, when the bank is
// already empty.
void MultiplicityEarningPanel::DoAddEarning(int power) {
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin,
                                  power * PlayerState::Current().GrandTotalEarning);
    PlayerState::Current().GrandTotalEarning = 0;
    GuideManager::Instance().OnGuideEvent(GuideEvent::UpdateMainMenu);
}

// Effect only, the coins were credited before. Without a source image the flight starts at the
// panel, and without a counter on screen it ends where it began.
void MultiplicityEarningPanel::FlyFrom(engine::GameObject* from) {
    engine::Vector3 start = from ? from->transform()->position() : transform()->position();
    engine::Vector3 to = start;
    if (engine::GameObject* counter = engine::GameObject::Find("ImgCoin"))
        to = counter->transform()->position();
    EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                  EasyDiamondParameter(start, to, DiamondSpawnerType::Coin, 0));
}

void MultiplicityEarningPanel::Close() {
    gameObject()->SetActive(false);
}

void MultiplicityEarningPanel::OnClickNormalGet() {
    DoAddEarning(1);
    FlyFrom(ImgNormalCoin.get());
    Close();
}

void MultiplicityEarningPanel::OnClickVideoGet() {
    MenuAds::Log("GetMultiplicityEarningVideo", {});
    // The panel may be gone when the video ends, so the callback holds a reference and checks it
    // instead of capturing this. No failure callback is given: the panel then stays open with the
    // bank untouched.
    engine::Ref<MultiplicityEarningPanel> self(this);
    MenuAds::RewardVideo("VideoParameterGetMultiplicityEarning", [self] {
        MenuAds::Log("GetMultiplicityEarningVideoSucceed", MenuAds::LevelAndPrefab());
        if (auto* panel = self.get()) {
            panel->DoAddEarning(StaticDatas::MultiplicityEarningPower);
            panel->FlyFrom(panel->ImgMultiplicityCoin.get());
            panel->Close();
        }
    });
}

void MultiplicityEarningPanel::Reflect(engine::Reflector& r) {
    r.Field("TextEarnings", TextEarnings);
    r.Field("TextMultiplicityEarnings", TextMultiplicityEarnings);
    r.Field("ImgNormalCoin", ImgNormalCoin);
    r.Field("ImgMultiplicityCoin", ImgMultiplicityCoin);
    r.Method("Init", [this](const nlohmann::json&) {
        Init();
        return nlohmann::json();
    });
    r.Method("OnClickNormalGet", [this](const nlohmann::json&) {
        OnClickNormalGet();
        return nlohmann::json();
    });
    r.Method("OnClickVideoGet", [this](const nlohmann::json&) {
        OnClickVideoGet();
        return nlohmann::json();
    });
}
