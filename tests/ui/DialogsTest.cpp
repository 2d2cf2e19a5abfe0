/*
 * Drives the rate prompt and the settings panel by calling their click handlers directly. The
 * effects are read back from the places where they end up: recorded analytics, opened URLs, the
 * player's state, the audio pause flag and the diamond reward event. Much of that is static and
 * survives from test to test, so SetUp resets it before creating the GameMenu whose player the
 * settings panel changes.
 */
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "support/EngineFixture.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/CommentPanel.h"
#include "ui/menus/SettingMenu.h"

using namespace engine;

namespace {

class DialogsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        Analytics::ClearRecording();
        Device::ClearRecording();
        // Known addresses let the tests compare the opened URLs exactly.
        Settings::Set("storePageUrl", "https://store.example/pellmark");
        Settings::Set("privacyPolicyUrl", "https://pellmark.example/privacy");
        Settings::Set("userAgreementUrl", "https://pellmark.example/terms");
        FlowPorts::InstallDefaults();    // analytics go through the flow's ports
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        GameDataManager::CurrentWeaponMaxLevelTrailInterval = 0;  // no trial offer from earlier tests
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        EventDispatcher::AddEventListener(Texts::EventSpinRewardDiamond, this, &DialogsTest::OnDiamond);
    }
    // The dispatcher outlives the fixture, so the listener has to be removed before this object is
    // gone. The audio pause is global too and is lifted so that a muted test cannot affect a later
    // one.
    void TearDown() override {
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardDiamond, this, &DialogsTest::OnDiamond);
        AudioListener::setPause(false);
        EngineFixture::TearDown();
    }
    // Keeps one entry per event, so a test sees how often a reward was paid as well as how much.
    void OnDiamond(int n) { diamonds.push_back(n); }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& r : Analytics::recorded()) names.push_back(r.event);
        return names;
    }
    // Builds the panel with its two steps as child objects. Init is left to the caller because
    // each Init counts as a showing.
    CommentPanel* MakePrompt() {
        GameObject* root = GameObject::Create("CommentPanel");
        auto* panel = root->AddComponent<CommentPanel>();
        panel->GroupOne = Ref<GameObject>(GameObject::Create("GroupOne", root->transform()));
        panel->GroupTwo = Ref<GameObject>(GameObject::Create("GroupTwo", root->transform()));
        return panel;
    }

    GameMenu* menu_ = nullptr;
    std::vector<int> diamonds;
};

TEST_F(DialogsTest, RatePromptCountsItsShowingsAndStopsAtTheLimit) {
    CommentPanel* prompt = MakePrompt();
    prompt->Init();
    EXPECT_FALSE(PlayerState::Current().IsNewRateShown);
    prompt->OnClickNo();
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    // Saying no deactivated the panel, so it is switched on again. Activation alone is not a
    // showing: the event list below has one ShowRatePanel entry per Init, numbered by showing.
    prompt->gameObject()->SetActive(true);
    prompt->Init();
    EXPECT_TRUE(PlayerState::Current().IsNewRateShown) << "the second showing is the last (RateMaxTimes 2)";
    EXPECT_EQ(Events(), (std::vector<std::string>{"ShowRatePanel1", "RateNo1", "ShowRatePanel2"}));
    EXPECT_TRUE(diamonds.empty());
    EXPECT_TRUE(Device::openedUrls().empty());
}

// The same close button is pressed in both cases; the step that is open decides whether it means a
// refusal or a rating.
TEST_F(DialogsTest, ClosingTheSecondStepPaysAndOpensTheStore) {
    struct Case {
        const char* name;
        bool toSecondStep;
        std::vector<int> paid;
        std::size_t urls;
    };
    for (const Case& c : {Case{"close at step one says no", false, {}, 0},
                          Case{"close at step two rates", true, {StaticDatas::RateDiamond}, 1}}) {
        // Both cases run in one test body, so whatever the previous pass left behind is cleared
        // here rather than in SetUp.
        diamonds.clear();
        Device::ClearRecording();
        PlayerState::Current().IsNewRateShown = false;
        PlayerState::Current().NewRatePanelShowTimes = 0;
        CommentPanel* prompt = MakePrompt();
        prompt->Init();
        if (c.toSecondStep) prompt->OnClickToTwo();
        EXPECT_EQ(prompt->GroupTwo->activeSelf(), c.toSecondStep) << c.name;
        prompt->OnClickClose();
        EXPECT_EQ(diamonds, c.paid) << c.name;
        EXPECT_EQ(Device::openedUrls().size(), c.urls) << c.name;
        // Rating ends the prompt for good on its first showing, although the limit of two is not
        // reached; closing at step one leaves it open for another.
        EXPECT_EQ(PlayerState::Current().IsNewRateShown, c.toSecondStep) << c.name;
        EXPECT_FALSE(prompt->gameObject()->activeSelf()) << c.name;
    }
    // The recording was last cleared at the start of the second case, so this is the page which
    // that case opened.
    EXPECT_EQ(Device::openedUrls().back(), "https://store.example/pellmark");
}

TEST_F(DialogsTest, SoundAndVibrationTogglesPauseAudioAndLog) {
    GameObject* root = GameObject::Create("SettingPanel");
    auto* settings = root->AddComponent<SettingMenu>();
    Frames(1);
    settings->OnClickBtnVoice();
    // The panel was never handed menu_, so this also shows that it changes the running menu's
    // player.
    EXPECT_FALSE(menu_->player.EnableVoice);
    EXPECT_TRUE(AudioListener::pause()) << "muting pauses all game audio at once";
    settings->OnClickBtnVoice();
    EXPECT_FALSE(AudioListener::pause());
    settings->OnClickBtnShake();
    EXPECT_FALSE(menu_->player.EnableShake);
    const auto& rec = Analytics::recorded();
    // Two voice clicks and one shake click give three records. The assertion guards the indexing
    // below, which relies on their order.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].event, "VoiceState");
    EXPECT_EQ(rec[0].parameters.at("enableState"), "False");
    EXPECT_EQ(rec[1].parameters.at("enableState"), "True");
    EXPECT_EQ(rec[2].event, "ShakeState");
    // Vibration reports its state under a different key from sound, enableShake instead of
    // enableState.
    EXPECT_EQ(rec[2].parameters.at("enableShake"), "False");
    settings->OnClickLinkPP();
    settings->OnClickLinkUA();
    EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"https://pellmark.example/privacy",
                                                              "https://pellmark.example/terms"}));
}

}  // namespace
