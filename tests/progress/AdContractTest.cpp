/*
 * Checks what callers of the advert helpers can rely on: which callbacks run and how often, and
 * what the overlay, the message boxes and the analytics show for each outcome. A test picks the
 * network's behaviour with Ads, asks through GameHelper, then lets time pass with Tick and Play
 * until the notifications have reached the callbacks. loading_ and boxes_ collect what was shown,
 * so a test clears them before the request it wants to judge. The network is one shared object, so
 * the tests that loop over outcomes reset it and set it up again for each case.
 */
#include <fstream>

#include "ProgressTestSupport.h"
#include "common/TimerDelay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using engine::HouseAdNetwork;

namespace {

struct Calls {
    int reward = 0, end = 0, fail = 0;
};

// The callbacks keep a reference to calls, so the counter has to live as long as a notification
// can still arrive. The two fixed texts end up in the analytics as level "3" and prefabName "12".
void Request(Calls& calls, std::string_view tag = Texts::VideoParameterContinueGame) {
    GameHelper::PlayRewardVideo([&calls](const engine::AdPlacement&) { ++calls.reward; },
                                [&calls] { ++calls.end; }, [&calls](const engine::AdError&) { ++calls.fail; },
                                tag, "3", "12");
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace

class AdContractTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Tick();  // the first rewarded video loads
    }
    HouseAdNetwork& network() { return HouseAdNetwork::Shared(); }
};

TEST_F(AdContractTest, AWatchedVideoPaysOnceAndEndsTwice) {
    Calls calls;
    Request(calls);
    // The event is logged by the request itself, before a second of the video has played.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"RewardedVideo"});
    EXPECT_EQ(engine::Analytics::recorded().back().parameters,
              (std::map<std::string, std::string>{
                  {"tag", "VideoContinueGame"}, {"level", "3"}, {"prefabName", "12"}}));
    network().Click();
    // Fifteen seconds are enough to reach the end, which brings the reward and the first of the
    // two end calls. The second comes only with Close.
    Play(15.f);
    EXPECT_EQ(calls.reward, 1);
    EXPECT_EQ(calls.end, 1);  // ended; closed still to come
    EXPECT_TRUE(network().CanClose());
    EXPECT_TRUE(network().Close());
    Tick();
    EXPECT_EQ(calls.reward, 1);
    EXPECT_EQ(calls.end, 2);
    EXPECT_EQ(calls.fail, 0);
    EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
    const auto names = EventNames();
    EXPECT_EQ(Count(names, "RewardedVideoClicked"), 1);
    EXPECT_EQ(Count(names, "RewardedVideoSucceed"), 1);
}

TEST_F(AdContractTest, EachOutcomeOfARewardedRequest) {
    struct Case {
        const char* name;
        engine::HouseAdSettings ads;
        float skipAt;  // < 0: never skipped
        Calls expected;
        std::string message;
    };
    engine::HouseAdSettings noFill, offline, showFails, playbackFails, plain;
    noFill.fillRate = 0.f;
    offline.reachability = "none";
    showFails.showFailureRate = 1.f;
    playbackFails.playbackFailureRate = 1.f;
    // Expected counts stand in the order reward, end, fail. A skipped video gives one end call
    // from its close and no reward, and a playback failure gives one fail and one end. The two
    // cases where no video can start run no callback and tell the player through a message box.
    const Case cases[] = {
        {"skipped", plain, 6.f, {0, 1, 0}, ""},
        {"no fill", noFill, -1.f, {0, 0, 0}, std::string(Texts::String_NO_VIDEO_CAN_BE_PLAYED)},
        {"unreachable",
         offline,
         -1.f,
         {0, 0, 0},
         std::string(Texts::String_VIDEO_PLAYED_FAILED_CHECK_NETWORK)},
        {"fails to show", showFails, -1.f, {0, 0, 1}, ""},
        {"stops playing", playbackFails, -1.f, {0, 1, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network().Reset();
        // The settings go in before Init, so the first load already follows them: with a fill rate
        // of 0 no video may be ready when the request comes.
        Ads(c.ads);
        network().Init("key", {"rewardedVideo"});
        Tick();
        // Cleared after the load and right before the request, so that only what the request
        // itself shows is judged.
        loading_.clear();
        boxes_.clear();
        Calls calls;
        Request(calls);
        if (c.skipAt >= 0.f) {
            Play(c.skipAt);
            EXPECT_TRUE(network().Close());
        }
        // Running well past the outcome also catches late notifications, such as a reward after
        // the skip at 6 seconds.
        Play(20.f);
        EXPECT_EQ(calls.reward, c.expected.reward);
        EXPECT_EQ(calls.end, c.expected.end);
        EXPECT_EQ(calls.fail, c.expected.fail);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes_.empty());
        } else {
            // An ASSERT, because the next line reads the first box and must not run when there is
            // none.
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].Content, c.message);
            EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
        }
    }
}

TEST_F(AdContractTest, ANewerRequestTakesOverTheNotifications) {
    engine::HouseAdSettings s;
    // With this setting the network watches and closes the video by itself, so both end calls
    // arrive without a Close from the test.
    s.autoAction = "watch";
    Ads(s);
    Calls first, second;
    Request(first, Texts::VideoParameterStartSpin);
    Play(20.f);
    ASSERT_EQ(first.reward, 1);
    Tick(90);  // the next video loads
    Request(second, Texts::VideoParameterUnlockSlot);
    Play(20.f);
    // The second video's notifications must go to the second caller only: the first keeps its 1
    // reward and 2 end calls instead of reaching 2 and 4.
    EXPECT_EQ(first.reward, 1);
    EXPECT_EQ(first.end, 2);
    EXPECT_EQ(second.reward, 1);
    EXPECT_EQ(second.end, 2);
}

TEST_F(AdContractTest, ALateRewardStillPaysTheCallerWhoseVideoClosed) {
    Calls calls;
    Request(calls);
    // The signals are raised by hand to force an order in which the close comes before the reward.
    // No end-of-video signal is sent, so the close accounts for the single end call.
    network().onRewardedVideoClosed.Emit();
    EXPECT_EQ(calls.end, 1);
    network().onRewardedVideoRewarded.Emit(engine::AdPlacement{});
    // The repeated reward has to be ignored: one request pays at most once, even after its video
    // has closed.
    network().onRewardedVideoRewarded.Emit(engine::AdPlacement{});
    EXPECT_EQ(calls.reward, 1);
}

TEST_F(AdContractTest, ACallbackOfAnObjectThatIsGoneDoesNothing) {
    engine::HouseAdSettings s;
    s.autoAction = "watch";
    Ads(s);
    // Game objects need a running engine, and this suite creates one only where a test needs it.
    // It is declared before the owner and so outlives it.
    engine::Engine eng{engine::EngineOptions{}};
    engine::GameObject* owner = engine::GameObject::Create("Caller");
    int paid = 0;
    // WhileAlive ties the callback to the owner, which is destroyed below before the reward
    // arrives. The end and fail callbacks are null, so the helper also has to cope with callers
    // that pass none.
    GameHelper::PlayRewardVideo(GameHelper::WhileAlive(owner, [&](const engine::AdPlacement&) { ++paid; }),
                                nullptr, nullptr, Texts::VideoParameterTrialWeapon, "1", "MainScene");
    engine::Object::DestroyImmediate(owner);
    Play(20.f);
    EXPECT_EQ(paid, 0);
}

namespace {
// Adds nothing to Component; the time-out test needs a live component to hand to TimerDelay as its
// host.
class TimerHost : public engine::Component {
    PM_COMPONENT(TimerHost)
};
}  // namespace

// A video of 1e9 seconds, or a network that never answers at all: after the time-out the
// request goes down the failure path and the overlay comes down; a late close does nothing.
TEST_F(AdContractTest, AVideoThatNeverEndsFailsAfterTheTimeOut) {
    engine::HouseAdSettings endless;
    endless.videoSeconds = 1e9f;
    engine::Settings::Set(GameHelper::kRewardedTimeoutSetting, 5);
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a network that never answers" : "a video that never ends");
        Ads(endless);
        Tick();
        engine::Engine eng{engine::EngineOptions{}};
        // Each round has an engine of its own, so the timer host has to be created anew inside it.
        TimerDelay::SetHost(engine::GameObject::Create("Timers")->AddComponent<TimerHost>());
        loading_.clear();
        Calls calls;
        Request(calls);
        if (silent) network().Reset();  // its show is forgotten: no notification ever comes
        // At 60 frames a second these 240 frames are 4 seconds, just inside the time-out of 5. The
        // 120 frames of the second loop bring the total to 6 seconds, just past it.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            // The time-out runs on the engine's frames and the network on Tick, so both are moved
            // on together.
            eng.RunFrames(1);
            Tick();
        }
        EXPECT_EQ(calls.fail, 0) << "still inside the time-out";
        for (int frame = 0; frame < 60 * 2; ++frame) {
            eng.RunFrames(1);
            Tick();
        }
        EXPECT_EQ(calls.fail, 1);
        EXPECT_EQ(calls.reward, 0);
        EXPECT_EQ(calls.end, 0) << "the close of an abandoned video reaches no caller";
        // The time-out has to drop the video as well as report the failure, or it would go on
        // showing with no request behind it.
        EXPECT_FALSE(network().showing().has_value());
        EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
        network().onRewardedVideoClosed.Emit();
        EXPECT_EQ(calls.end, 0);
        // The host belongs to this round's engine, which ends with the loop body, so TimerDelay
        // must let go of it first.
        TimerDelay::SetHost(nullptr);
    }
    // Settings are shared by the whole process; the 5 seconds must not stay in force for later
    // tests.
    engine::Settings::Set(GameHelper::kRewardedTimeoutSetting, nullptr);
}

TEST_F(AdContractTest, TheInterstitialContinuationRunsExactlyOnce) {
    struct Case {
        const char* name;
        bool on;
        engine::HouseAdSettings ads;
        bool asked;  // an interstitial was asked to show
        bool loadFailsWhileWaiting;
    };
    engine::HouseAdSettings plain, noFill, showFails;
    plain.autoAction = "watch";
    noFill.fillRate = 0.f;
    showFails.showFailureRate = 1.f;
    // The columns are the case name, the switch, the network's behaviour, whether a show is
    // expected, and whether a failed load is reported in the middle. The continuation must run
    // once in each row, advert or not, because the game waits for it to go on.
    const Case cases[] = {
        {"switched off", false, plain, false, false},
        {"none ready", true, noFill, false, false},
        {"shown and closed", true, plain, true, false},
        {"fails to show", true, showFails, true, false},
        {"load fails while it waits", true, plain, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticDatas::IsInsterstitial = c.on;
        // The handlers are detached before the network is reset and attached again after Init, so
        // a case does not inherit the listeners of the one before.
        AdvertisementHandlers::Unsubscribe();
        network().Reset();
        Ads(c.ads);
        network().Init("key", {"rewardedVideo", "interstitial"});
        AdvertisementHandlers::Subscribe(network());
        // Gives the interstitial time to load before it is asked for; in the "none ready" case
        // this is where the load fails.
        Tick(2);
        loading_.clear();
        engine::Analytics::ClearRecording();
        int runs = 0;
        GameHelper::PlayInterstitialAd([&] { ++runs; }, Texts::VideoParameterManySucceedLevel, "5");
        // This failure belongs to a load, not to the advert on screen. It may neither swallow the
        // continuation nor run it a second time.
        if (c.loadFailsWhileWaiting) network().onInterstitialLoadFailed.Emit(engine::AdError{1, "no fill"});
        Play(10.f);
        EXPECT_EQ(runs, 1);
        // The event counts real attempts to show, so "none ready" logs nothing although adverts
        // are switched on.
        EXPECT_EQ(Count(EventNames(), "Interstitial"), c.asked ? 1 : 0);
        if (c.on) {
            ASSERT_FALSE(loading_.empty());
            // With adverts on, the overlay may go up but must be down at the end. Switched off,
            // the overlay is not touched at all.
            EXPECT_FALSE(loading_.back());
        } else {
            EXPECT_TRUE(loading_.empty());
        }
        network().onInterstitialClosed.Emit();  // a stray close later runs nothing
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(AdContractTest, AClosedInterstitialAsksForTheNextBeforeTheContinuationRuns) {
    StaticDatas::IsInsterstitial = true;
    engine::HouseAdSettings s;
    s.autoAction = "watch";
    Ads(s);
    network().LoadInterstitial();
    Tick();
    ASSERT_TRUE(network().IsInterstitialReady());
    std::size_t loadsBeforeContinuation = 0;
    GameHelper::PlayInterstitialAd(
        [&] {
            const auto& calls = network().calls();
            // The count is taken inside the continuation, so it shows the order: the test's own
            // load is the first, and a value of 2 means the load asked for on closing was already
            // made. Counting after Play could not tell which came first.
            loadsBeforeContinuation =
                static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "LoadInterstitial"));
        },
        Texts::VideoParameterBuyScene, "2");
    network().Click();
    Play(6.f);
    EXPECT_EQ(loadsBeforeContinuation, 2u);
    const auto names = EventNames();
    EXPECT_EQ(Count(names, "InterstitialSucceed"), 1);
    EXPECT_EQ(Count(names, "InterstitialClicked"), 1);

    // No listener and none ready: only the overlay goes up and down.
    network().Reset();
    Ads(engine::HouseAdSettings{});
    loading_.clear();
    GameHelper::PlayInterstitialAd(nullptr, Texts::VideoParameterBuyScene, "2");
    EXPECT_EQ(loading_, (std::vector<bool>{true, false}));
}

TEST_F(AdContractTest, AdvertsComeBackWhenTheFillReturns) {
    StaticDatas::IsInsterstitial = true;
    AdvertisementHandlers::Subscribe(network());
    network().LoadInterstitial();
    Tick();
    ASSERT_TRUE(network().IsRewardedVideoAvailable());
    ASSERT_TRUE(network().IsInterstitialReady());
    engine::HouseAdSettings noFill;
    noFill.fillRate = 0.f;
    // The settings change while both adverts are loaded, so the network has to notice on its own
    // that the fill is gone.
    Ads(noFill);
    Play(3.f);
    EXPECT_FALSE(network().IsRewardedVideoAvailable()) << "no fill drops the loaded video";
    EXPECT_FALSE(network().IsInterstitialReady());
    Ads(engine::HouseAdSettings{});
    // Nothing in the test asks for a load here, so both kinds have to return within 1.5 seconds
    // through retries alone.
    Play(1.5f);
    EXPECT_TRUE(network().IsRewardedVideoAvailable()) << "the network kept loading";
    EXPECT_TRUE(network().IsInterstitialReady()) << "the game asked again after the failed loads";
    boxes_.clear();
    Calls calls;
    Request(calls);
    Play(15.f);
    EXPECT_EQ(calls.reward, 1);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(AdContractTest, TheBannerLoadsOnceAndHidesWhateverItsState) {
    GameHelper::ShowBanner();
    // The first ShowBanner only starts the load; the banner appears by itself one Tick later,
    // without a second call.
    EXPECT_FALSE(network().bannerVisible());
    Tick();
    EXPECT_TRUE(network().bannerVisible());
    Tick();
    EXPECT_TRUE(AdvertisementHandlers::IsBannerLoaded);
    GameHelper::HideBanner();
    EXPECT_FALSE(network().bannerVisible());
    GameHelper::ShowBanner();
    EXPECT_TRUE(network().bannerVisible());
    // The second ShowBanner brings back the banner that is already loaded, so the number of loads
    // stays at 1.
    EXPECT_EQ(std::count(network().calls().begin(), network().calls().end(), "LoadBanner"), 1);
}

TEST_F(AdContractTest, EventsGoToTheFileAsOneJsonLineEach) {
    GameHelper::LogEvent(Texts::StatisticsEventOnMainMenuShow);
    // Adds a number to the event name. data() yields a plain C string for the join, and the result
    // is ShowRatePanel2.
    GameHelper::LogEvent(Texts::StatisticsEventShowRatePanel.data() + std::to_string(2));
    // Parameters are a flat list of names and values in turn. When a name repeats, the later value
    // wins, so tag ends up as y.
    GameHelper::LogEvent("RewardedVideoClicked", {"tag", "x", "tag", "y"});
    // The last name has no value after it and is left out, so only slotId remains.
    GameHelper::LogEvent("Odd", {"slotId", "2", "level"});
    // The file is read while the log is still in use, so each event must have been written out by
    // the time LogEvent returns.
    std::ifstream file(File("analytics.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "OnMainMenuShow");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    // The bound asks for wall-clock time; a clock that starts at zero with the game would stay far
    // below it.
    EXPECT_GT(lines[0]["time"].get<double>(), 1.7e9);
    EXPECT_EQ(lines[1]["event"], "ShowRatePanel2");
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json({{"tag", "y"}}));
    EXPECT_EQ(lines[3]["parameters"], nlohmann::json({{"slotId", "2"}}));
    EXPECT_EQ(engine::Analytics::recorded().size(), 4u);
}
