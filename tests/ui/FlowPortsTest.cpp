// The flow's ports: a part not installed is its null object, whose answers are the ones the
// flow's fallbacks rely on; installing replaces one part; the program installs its own parts.
#include <gtest/gtest.h>

#include "ui/flow/FlowPorts.h"
#include "ui/flow/GuideTutorial.h"
#include "ui/flow/HelperAds.h"
#include "ui/flow/ListenerAudio.h"
#include "ui/flow/MenuPorts.h"
#include "ui/flow/NullFlowAds.h"
#include "ui/flow/NullFlowTutorial.h"
#include "ui/flow/NullFlowWheel.h"
#include "ui/flow/StoredSavedGame.h"
#include "ui/flow/WorldFlowBattle.h"

namespace {

// The ports are shared by the whole program, so they are reset on both sides: a test starts with
// null parts whatever ran before, and leaves no double behind.
class FlowPortsTest : public ::testing::Test {
protected:
    void SetUp() override { FlowPorts::Reset(); }
    void TearDown() override { FlowPorts::Reset(); }
};

// Counts the reports that reach it.
class CountingAds final : public NullFlowAds {
public:
    explicit CountingAds(int& logged) : logged_(logged) {}
    void LogEvent(const std::string&, const std::vector<std::string>&) override { ++logged_; }

private:
    // The counter belongs to the test, so it can still be read after Reset has dropped the double.
    int& logged_;
};

// One counter serves all the callbacks, so the expected values are running totals: 0 after the
// reward video, 1 after the interstitial and still 1 after the wheel.
TEST_F(FlowPortsTest, PartsNotInstalledAnswerSoTheFlowKeepsItsFallback) {
    FlowPorts& p = FlowPorts::Get();
    int callbacks = 0;
    const FlowAds::Callback count = [&] { ++callbacks; };
    EXPECT_FALSE(p.ads().PlayRewardVideo("t", "1", "MainScene", count, count, count));
    EXPECT_EQ(callbacks, 0) << "a video that cannot start runs none of its callbacks";
    // Running the callback matters because a caller that waits for the advertisement to finish
    // would otherwise never go on.
    p.ads().PlayInterstitialAd("t", "1", count);
    EXPECT_EQ(callbacks, 1) << "an interstitial that cannot show completes once, at once";
    EXPECT_TRUE(p.ads().IsPersonalizedAdAgree());
    EXPECT_FALSE(p.ads().IsEurope());

    // An empty optional says that there is no battle to ask, which differs from an empty name or
    // zero health.
    EXPECT_FALSE(p.battle().CurrentPrefabName().has_value());
    EXPECT_FALSE(p.battle().GateHealth().has_value());
    float start = -1, duration = -1;
    EXPECT_FALSE(p.battle().PowerUpTimer(0, start, duration));

    EXPECT_FALSE(p.savedGame().SelectSlot(2)) << "the caller announces the selection itself";
    EXPECT_FALSE(p.savedGame().SelectedSlot().has_value());
    EXPECT_EQ(p.savedGame().WeaponLevel("W"), 1);
    EXPECT_FALSE(p.tutorial().IsGuiding());
    p.wheel().Open(10, 1, count);
    EXPECT_EQ(callbacks, 1) << "no wheel opens, so none closes";
}

TEST_F(FlowPortsTest, InstallReplacesOnePartAndResetPutsTheNullOneBack) {
    int logged = 0;
    // Install receives just the double, so the argument's type decides which part is replaced.
    FlowPorts::Get().Install(std::make_unique<CountingAds>(logged));
    FlowPorts::Get().ads().LogEvent("e", {});
    EXPECT_EQ(logged, 1);
    FlowPorts::Reset();
    FlowPorts::Get().ads().LogEvent("e", {});
    EXPECT_EQ(logged, 1) << "after Reset the double no longer receives reports";
}

// A dynamic_cast to a pointer gives null for any other class, so these checks pin the concrete
// class behind each interface.
TEST_F(FlowPortsTest, TheProgramInstallsItsOwnPartsAndLeavesTutorialAndWheelNull) {
    FlowPorts::InstallDefaults();
    FlowPorts& p = FlowPorts::Get();
    EXPECT_NE(dynamic_cast<WorldFlowBattle*>(&p.battle()), nullptr);
    EXPECT_NE(dynamic_cast<StoredSavedGame*>(&p.savedGame()), nullptr);
    EXPECT_NE(dynamic_cast<HelperAds*>(&p.ads()), nullptr);
    EXPECT_NE(dynamic_cast<ListenerAudio*>(&p.audio()), nullptr);
    // The tutorial comes from the menus' module after this; the wheel lives in the win panel.
    EXPECT_NE(dynamic_cast<NullFlowTutorial*>(&p.tutorial()), nullptr);
    EXPECT_NE(dynamic_cast<NullFlowWheel*>(&p.wheel()), nullptr);
    // Runs after InstallDefaults and swaps the tutorial alone; the battle is looked at again to
    // show that it was not reset.
    MenuPorts::Install();
    EXPECT_NE(dynamic_cast<GuideTutorial*>(&p.tutorial()), nullptr);
    EXPECT_NE(dynamic_cast<WorldFlowBattle*>(&p.battle()), nullptr) << "the tutorial's install keeps the rest";
}

}  // namespace
