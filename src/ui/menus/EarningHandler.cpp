/*
 * Advances the idle earnings every frame, shows them on the bars and the text, and pays out the
 * bank on a click. The cycle time and the bank are kept in PlayerState, not in the widget, so the
 * accrual, the display and the payout share the same values.
 */
#include "ui/menus/EarningHandler.h"

#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/MathUtils.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"
#include "progress/IdleEarnings.h"
#include "ui/tutorial/GuideManager.h"

namespace {
// Without a GameFlow the earnings are worked out as for level 1.
int Level() {
    return GameFlow::Instance != nullptr ? GameFlow::Instance->player.currentLevel : 1;
}
}  // namespace

void EarningHandler::Update() {
    CalculateEarning();
}

void EarningHandler::CalculateEarning() {
    const int level = Level();
    // Runs before the bank is displayed, so the big bar and the text both show the amount after
    // this frame's accrual. The returned fraction fills the small bar.
    const float frac = IdleEarnings::Accrue(MathUtils::GetCurrentTimeSecond(), level,
                                            PlayerState::Current().LastEarningCycleTime,
                                            PlayerState::Current().GrandTotalEarning);
    if (auto* bar = ImgPBSmall.get()) bar->fillAmount = frac;
    // The casts keep the fraction: a bank of 50 against a cap of 200 fills 0.25 of the bar.
    if (auto* bar = ImgPBBig.get())
        bar->fillAmount = static_cast<float>(PlayerState::Current().GrandTotalEarning) /
                          static_cast<float>(IdleEarnings::MaxCoin(level));
    if (auto* text = TextCoinCount.get())
        text->text = std::to_string(PlayerState::Current().GrandTotalEarning);
}

void EarningHandler::OnClickGetEarning() {
    const int bank = PlayerState::Current().GrandTotalEarning;
    if (bank <= 0) return;
    // A large bank only raises the panel event and is left untouched here.
    if (IdleEarnings::NeedsMultiplyPanel(bank, Level())) {
        EventDispatcher::TriggerEvent(Texts::EventShowCollectDailyEarnings);
        return;
    }
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, bank);
    // Emptied right after the payout event, so another click stops at the check above until
    // something new has accrued.
    PlayerState::Current().GrandTotalEarning = 0;
    GuideManager::Instance().OnGuideEvent(GuideEvent::UpdateMainMenu);
    // The coins end at the widget itself when no counter object is found.
    engine::Vector3 to = transform()->position();
    if (engine::GameObject* counter = engine::GameObject::Find("ImgCoin"))
        to = counter->transform()->position();
    EventDispatcher::TriggerEvent(
        Texts::EventSpawnUIDiamonds,
        EasyDiamondParameter(transform()->position(), to, DiamondSpawnerType::Coin, 0));
}

void EarningHandler::Reflect(engine::Reflector& r) {
    r.Field("ImgPBSmall", ImgPBSmall);
    r.Field("ImgPBBig", ImgPBBig);
    r.Field("TextCoinCount", TextCoinCount);
    r.Method("OnClickGetEarning", [this](const nlohmann::json&) {
        OnClickGetEarning();
        return nlohmann::json();
    });
}
