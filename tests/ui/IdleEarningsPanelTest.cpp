/*
 * Follows idle earnings from the passing of time to their payout. The widget turns elapsed
 * wall-clock time into a bank kept in PlayerState; a click pays a small bank out as a coin event
 * or raises the event for the panel, and the panel offers the bank plain or multiplied for a
 * video. The fixture holds the clock still and moves it by hand, and it records both events so
 * that tests can compare them with the bank. Clock, player state and video player are shared
 * between tests, so each is set up again or released around every test.
 */
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/MathUtils.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"
#include "ui/flow/MultiplicityEarningPanel.h"
#include "ui/menus/EarningHandler.h"

using namespace engine;

namespace {

class IdleEarningsPanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        // The clock is fixed before LastEarningCycleTime is read below, so each test starts with
        // no time elapsed.
        WallClock::Set(1'800'000'000.0);
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        menu_->player.currentLevel = 1;
        PlayerState::Current().GrandTotalEarning = 0;
        PlayerState::Current().LastEarningCycleTime = MathUtils::GetCurrentTimeSecond();
        EventDispatcher::AddEventListener(Texts::EventSpinRewardCoin, this, &IdleEarningsPanelTest::OnCoin);
        EventDispatcher::AddEventListener(Texts::EventShowCollectDailyEarnings, this,
                                          &IdleEarningsPanelTest::OnPanel);
        GameObject* w = GameObject::Create("EarningHandler");
        widget_ = w->AddComponent<EarningHandler>();
        auto bar = [&](const char* name) {
            auto* img = GameObject::Create(name, w->transform())->AddComponent<Image>();
            return Ref<Image>(img);
        };
        widget_->ImgPBSmall = bar("Small");
        widget_->ImgPBBig = bar("Big");
        widget_->TextCoinCount = Ref<Text>(GameObject::Create("Count", w->transform())->AddComponent<Text>());
    }
    void TearDown() override {
        // The listeners point at this fixture, so they have to go before it is destroyed. Each
        // removal names the same event, object and method as its registration.
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardCoin, this,
                                             &IdleEarningsPanelTest::OnCoin);
        EventDispatcher::RemoveEventListener(Texts::EventShowCollectDailyEarnings, this,
                                             &IdleEarningsPanelTest::OnPanel);
        // The installed player may capture a test's local variables by reference, so it must not
        // outlive the test.
        MenuAds::SetVideoPlayer(nullptr);
        WallClock::Release();
        EngineFixture::TearDown();
    }
    void OnCoin(int n) { coins.push_back(n); }
    void OnPanel() { ++panels; }
    // Init is left to the test, which sets the bank first because the panel's texts are filled
    // from it.
    MultiplicityEarningPanel* MakePanel() {
        GameObject* root = GameObject::Create("MultiplicityEarningPanel");
        auto* p = root->AddComponent<MultiplicityEarningPanel>();
        p->TextEarnings = Ref<Text>(GameObject::Create("A", root->transform())->AddComponent<Text>());
        p->TextMultiplicityEarnings =
            Ref<Text>(GameObject::Create("B", root->transform())->AddComponent<Text>());
        return p;
    }

    GameMenu* menu_ = nullptr;
    EarningHandler* widget_ = nullptr;
    std::vector<int> coins;
    int panels = 0;
};

TEST_F(IdleEarningsPanelTest, TheWidgetCountsCyclesAndFillsItsBars) {
    // The numbers fit cycles of 20 s that pay 5 each: 65 s hold 3 whole cycles, which pay 15, and
    // the 5 s left over fill a quarter of the small bar.
    WallClock::Advance(65.0);
    Frames(1);
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 15);
    EXPECT_NEAR(widget_->ImgPBSmall->fillAmount, 0.25f, 1e-3f);
    // The big bar shows the bank against its cap of 4320 * 5 = 21600, so 15 fills about 0.0007 of
    // it.
    EXPECT_NEAR(widget_->ImgPBBig->fillAmount, 15.f / (4320.f * 5.f), 1e-6f);
    EXPECT_EQ(widget_->TextCoinCount->text, "15");

    WallClock::Advance(-3600.0);
    Frames(1);
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 15)
        << "a clock moved back pays nothing and loses nothing";
    // Even after the hour taken back this is 47 hours past the start, more than the 24 hours that
    // 4320 cycles of 20 s need.
    WallClock::Advance(2 * 86400.0);
    Frames(1);
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 4320 * 5) << "two days away fill only to the cap";
}

TEST_F(IdleEarningsPanelTest, SmallBankIsCollectedLargeOneOpensThePanel) {
    struct Case {
        int bank;
        std::vector<int> coins;
        int panels;
        int bankAfter;
    };
    // An empty bank raises no event at all. 430 is paid out and leaves zero, while 440 opens the
    // panel and stays in the bank until the player chooses there.
    for (const Case& c : {Case{0, {}, 0, 0}, Case{430, {430}, 0, 0}, Case{440, {}, 1, 440}}) {
        // The records grow with every event, so they are emptied before each case.
        coins.clear();
        panels = 0;
        PlayerState::Current().GrandTotalEarning = c.bank;
        widget_->OnClickGetEarning();
        EXPECT_EQ(coins, c.coins) << c.bank;
        EXPECT_EQ(panels, c.panels) << c.bank;
        EXPECT_EQ(PlayerState::Current().GrandTotalEarning, c.bankAfter) << c.bank;
    }
}

TEST_F(IdleEarningsPanelTest, PanelOffersThePlainAndTheMultipliedBank) {
    PlayerState::Current().GrandTotalEarning = 440;
    MultiplicityEarningPanel* panel = MakePanel();
    panel->Init();
    EXPECT_EQ(panel->TextEarnings->text, "440");
    // The multiplied offer is three times the bank: 440 * 3 = 1320.
    EXPECT_EQ(panel->TextMultiplicityEarnings->text, "1320");

    MenuAds::Callback fail;
    MenuAds::SetVideoPlayer(
        [&](const std::string& tag, MenuAds::Callback, MenuAds::Callback, MenuAds::Callback f) {
            EXPECT_EQ(tag, "VideoParameterGetMultiplicityEarning");
            // The failure callback is kept and called after the click has returned, the way a real
            // video ends later.
            fail = f;
        });
    panel->OnClickVideoGet();
    fail();
    EXPECT_TRUE(coins.empty()) << "a failed video leaves the bank";
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 440);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "and the panel open";

    MenuAds::SetVideoPlayer(
        [](const std::string&, MenuAds::Callback reward, MenuAds::Callback, MenuAds::Callback) { reward(); });
    panel->OnClickVideoGet();
    // A single payout of 1320 is expected; the plain 440 must not be paid on top.
    EXPECT_EQ(coins, std::vector<int>{1320});
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
