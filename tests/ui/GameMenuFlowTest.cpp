// The flow controller's transitions, level-start advertising decision, losses and
// continues, the return to the menu, pause, and focus loss, against recording
// doubles of the battle world, the ads and analytics.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameLoader.h"
#include "common/EventDispatcher.h"
#include "common/MessageBoxModel.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/NullFlowAds.h"
#include "ui/flow/NullFlowBattle.h"
#include "ui/flow/NullFlowSavedGame.h"

using namespace engine;

namespace {

// One Recorder is shared by reference among the three doubles. Because battle and save calls go
// into the same list, tests can compare their order as well as their presence.
struct Recorder {
    std::vector<std::string> calls;   // world, gate and save calls in order
    std::vector<std::string> events;  // analytics: name followed by its key=value pairs
    std::vector<std::string> sdk;     // SDK helper calls with their first argument
    std::vector<std::string> interstitials;
    // These hold the callbacks of the latest reward video request, so a test must ask for a video
    // before running one of them.
    FlowAds::Callback reward, end, fail;
    int rewardVideos = 0;
};

// The battle world, gate and saved game, recorded as one sequence of calls.
class RecordingBattle final : public NullFlowBattle {
public:
    explicit RecordingBattle(Recorder& rec) : rec_(rec) {}
    void Play(int level) override { rec_.calls.push_back("Play " + std::to_string(level)); }
    void NextSubLevel(int s) override { rec_.calls.push_back("NextSubLevel " + std::to_string(s)); }
    void Restart() override { rec_.calls.push_back("Restart"); }
    void ContinueGame() override { rec_.calls.push_back("ContinueGame"); }
    void GateInitHealth() override { rec_.calls.push_back("InitHealth"); }
    // The fixed name makes reports end in prefabName=7 and gathers the win counts under one key.
    std::optional<std::string> CurrentPrefabName() const override { return "7"; }

private:
    Recorder& rec_;
};

class RecordingSavedGame final : public NullFlowSavedGame {
public:
    explicit RecordingSavedGame(Recorder& rec) : rec_(rec) {}
    void Save() override { rec_.calls.push_back("Save"); }

private:
    Recorder& rec_;
};

// Analytics and SDK reports as lines; interstitials complete at once, reward videos wait for
// the test to run one of their callbacks.
class RecordingAds final : public NullFlowAds {
public:
    explicit RecordingAds(Recorder& rec) : rec_(rec) {}
    // The list alternates keys and values: OnSucceed with {level, 2, prefabName, 7} becomes
    // "OnSucceed level=2 prefabName=7". Testing i + 1 against the size copes with an empty list
    // and drops a last key that has no value.
    void LogEvent(const std::string& name, const std::vector<std::string>& kv) override {
        std::string line = name;
        for (size_t i = 0; i + 1 < kv.size(); i += 2) line += " " + kv[i] + "=" + kv[i + 1];
        rec_.events.push_back(line);
    }
    void SdkLog(const std::string& call, const std::vector<std::string>& args) override {
        rec_.sdk.push_back(args.empty() ? call : call + " " + args[0]);
    }
    // Completing inside the call lets a level start run through within Play, so tests can check
    // the state straight afterwards.
    void PlayInterstitialAd(const std::string& tag, const std::string&, Callback done) override {
        rec_.interstitials.push_back(tag);
        done();
    }
    // Returns true to say that the video has started, but settles nothing. The menu stays where it
    // is until the test runs reward or fail.
    bool PlayRewardVideo(const std::string&, const std::string&, const std::string&, Callback r, Callback e,
                         Callback f) override {
        ++rec_.rewardVideos;
        rec_.reward = r, rec_.end = e, rec_.fail = f;
        return true;
    }

private:
    Recorder& rec_;
};

class GameMenuFlowTest : public EngineFixture {
protected:
    // The doubles go in after GameLoader is added and before the menu exists, so the menu already
    // talks to them in its first frame.
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        GameDataManager::LevelSucceedTimes = 0;
        GameDataManager::LevelFailedTimes = 0;
        GameDataManager::CurrentWeaponMaxLevelTrailInterval = 0;
        Time::setTimeScale(1);
        GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        InstallPorts();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        Frames(1);
        // The menu's first frame enters the main menu and is recorded as such; clearing the lists
        // leaves the tests with just the calls they cause.
        rec_.calls.clear();
        rec_.events.clear();
        rec_.sdk.clear();
    }
    // The doubles hold references to rec_, a member of this fixture, so they are dropped before it
    // goes away. The time scale is global and may still be zero after a pause test.
    void TearDown() override {
        FlowPorts::Reset();
        Time::setTimeScale(1);
        EngineFixture::TearDown();
    }
    // Starts from null parts, so the ones without a double here, such as the tutorial and the
    // wheel, give their neutral answers.
    void InstallPorts() {
        FlowPorts::Reset();
        auto& p = FlowPorts::Get();
        p.Install(std::make_unique<RecordingBattle>(rec_));
        p.Install(std::make_unique<RecordingSavedGame>(rec_));
        p.Install(std::make_unique<RecordingAds>(rec_));
    }
    // Matches a whole recorded line, not a part of it, and ignores its position.
    bool Has(const std::vector<std::string>& v, const std::string& s) const {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Plays a level from the menu and wins every sub-level of it.
    void WinWholeLevel() {
        // With SubLevelCount at 2 this wins twice, giving the menu a frame after each win to start
        // the next sub-level, and then wins the boss. With 0 the loop is skipped and a single win
        // ends the level. No frame follows the last win, so the state is left at LevelUp.
        menu_->Play();
        for (int s = 0; s < StaticDatas::SubLevelCount; ++s) {
            menu_->ToWin();
            Frames(1);
        }
        menu_->ToWin();
    }

    GameMenu* menu_ = nullptr;
    Recorder rec_;
};

}  // namespace

TEST_F(GameMenuFlowTest, FirstActivationEntersTheMainMenu) {
    // The fixture's menu has already had its first frame, so a second one is needed to watch the
    // entry. Its state is set to Playing beforehand, so Ready can only come from that entry.
    auto* fresh = GameObject::Create("Second")->AddComponent<GameMenu>();
    fresh->state = GameState::Playing;
    Frames(1);
    EXPECT_EQ(fresh->state, GameState::Ready);
    EXPECT_EQ(fresh->currentsubLevel, 0);
    EXPECT_TRUE(Has(rec_.calls, "Restart"));
    EXPECT_TRUE(Has(rec_.sdk, "LogMainPageShow"));
}

TEST_F(GameMenuFlowTest, ALevelIsItsRegularSubLevelsAndThenTheBoss) {
    int wins = 0;
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        StaticDatas::SubLevelCount = count;
        // Read on each pass, because the second pass starts one level higher than the first.
        const int level = menu_->player.currentLevel;
        rec_.calls.clear();
        menu_->Play();
        EXPECT_EQ(menu_->state, GameState::Playing);
        EXPECT_EQ(rec_.calls, (std::vector<std::string>{"Play " + std::to_string(level), "InitHealth"}));
        for (int s = 1; s <= count; ++s) {
            menu_->ToWin();
            EXPECT_EQ(menu_->state, GameState::Win);
            // The sub-level number rises with the win itself, one frame before the next sub-level
            // starts.
            EXPECT_EQ(menu_->currentsubLevel, s);
            Frames(1);
            EXPECT_EQ(menu_->state, GameState::Playing) << "the next sub-level starts on the next frame";
            EXPECT_TRUE(Has(rec_.calls, "NextSubLevel " + std::to_string(s)));
        }
        menu_->ToWin();
        EXPECT_EQ(menu_->state, GameState::LevelUp);
        EXPECT_EQ(menu_->player.currentLevel, level + 1);
        EXPECT_TRUE(Has(rec_.calls, "Save"));
        // A level takes count + 1 wins, and the player's tally is kept between levels: 2 after the
        // first pass, then 2 + 3 = 5.
        wins += count + 1;
        EXPECT_EQ(menu_->player.PrefabBreakTimesDic["7"], wins)
            << "every won sub-level counts under its name";
        // The report carries the level just reached, not the one just won.
        EXPECT_TRUE(Has(rec_.events, "OnSucceed level=" + std::to_string(level + 1) + " prefabName=7"));
        menu_->BackToMain();
        // The return to the menu waits 0.5 s, so the run goes slightly past that.
        eng().RunSeconds(0.55);
        EXPECT_EQ(menu_->state, GameState::Ready);
    }
}

TEST_F(GameMenuFlowTest, ContinueIsOfferedUpToTheReliveLimit) {
    struct Case {
        int limit;
        std::vector<bool> offered;  // per loss in the same sub-level
    };
    // A negative limit offers a continue after any loss, 1 offers it after the first loss only,
    // and 0 never does.
    for (const Case& c : {Case{-1, {true, true, true}}, Case{1, {true, false}}, Case{0, {false}}}) {
        SCOPED_TRACE(c.limit);
        StaticDatas::ReliveMaxTimesPerSubLevel = c.limit;
        menu_->Play();
        for (size_t loss = 0; loss < c.offered.size(); ++loss) {
            menu_->ToLost();
            EXPECT_EQ(menu_->state, GameState::Lost);
            EXPECT_EQ(menu_->currentReliveTimes, static_cast<int>(loss) + 1);
            // The loss has already been counted here, hence the minus one. With a limit of 1 the
            // first loss gives 0 < 1, an offer, and the second gives 1 < 1, none.
            const bool offered = menu_->currentReliveTimes - 1 < c.limit || c.limit < 0;
            EXPECT_EQ(offered, c.offered[loss]) << "loss " << loss;
            // a continue keeps the relive count
            menu_->OnClickContinue();
            rec_.reward();
            EXPECT_EQ(menu_->state, GameState::Playing);
        }
        // The next case expects its first loss to count as 1 again, so a fresh start must clear
        // the relive count.
        menu_->BackToMain();
        eng().RunSeconds(0.55);
    }
}

TEST_F(GameMenuFlowTest, RewardedContinueResumesTheSubLevelAndAFailureShowsTheMessage) {
    std::vector<std::string> shown;
    auto onBox = [&](const bool& show, const MessageBoxModel& m) {
        // The same event also hides the box, so only requests to show it are collected.
        if (show) shown.push_back(m.Content);
    };
    EventHandler<bool, MessageBoxModel> handler(this, onBox);
    EventDispatcher::AddEventListener(Texts::EventShowMessageBox, handler);

    // One regular sub-level puts the boss at index 1, which a single win and a frame reach.
    StaticDatas::SubLevelCount = 1;
    menu_->Play();
    menu_->ToWin();
    Frames(1);  // the boss sub-level
    menu_->ToLost();
    menu_->OnClickContinue();
    ASSERT_EQ(rec_.rewardVideos, 1);
    rec_.fail();
    EXPECT_EQ(menu_->state, GameState::Lost) << "a failed video leaves the lose panel up";
    EXPECT_EQ(shown, (std::vector<std::string>{"YOU DIDN'T GET THE REWARD, BECAUSE VIDEO PLAYED FAILED"}));

    // Cleared so that the comparison below covers the continue alone: the battle resumes before
    // the gate's health is refilled, and no Play call restarts the level.
    rec_.calls.clear();
    menu_->OnClickContinue();
    rec_.reward();
    EXPECT_EQ(menu_->state, GameState::Playing);
    EXPECT_EQ(menu_->currentsubLevel, 1);
    EXPECT_EQ(rec_.calls, (std::vector<std::string>{"ContinueGame", "InitHealth"}));
    EXPECT_TRUE(menu_->AlreadyRewardVideo) << "a continue in the boss sub-level skips the next interstitial";
    EXPECT_TRUE(Has(rec_.events, "ContinueGameSucceed level=1 prefabName=7"));
    // The handler refers to local variables, so it must not stay registered beyond this test.
    EventDispatcher::RemoveEventListener(Texts::EventShowMessageBox, handler);
}

// The cases cover both bounds: 3 is no multiple of five, and 55 is one but lies past fifty.
TEST_F(GameMenuFlowTest, OnlyFirstAndEveryFifthLevelUpToFiftyAreReportedByBranch) {
    for (auto [level, reported] : std::vector<std::pair<int, bool>>{
             {1, true}, {3, false}, {5, true}, {10, true}, {50, true}, {55, false}}) {
        SCOPED_TRACE(level);
        rec_.sdk.clear();
        menu_->player.currentLevel = level;
        menu_->Play();
        EXPECT_EQ(Has(rec_.sdk, "LogByBranch Level" + std::to_string(level)), reported);
        // Setting the state directly stands for the return to the menu and saves its 0.5 s wait.
        menu_->state = GameState::Ready;
    }
}

TEST_F(GameMenuFlowTest, SucceedThresholdIsReadOncePerDecisionAndSkippedAfterARewardedVideo) {
    menu_->player.currentLevel = 6;
    // One success before each start against the default cyclic list 1, 2, 1, 2: show, skip, show, skip.
    for (int i = 0; i < 4; ++i) {
        GameDataManager::LevelSucceedTimes = 1;
        menu_->Play();
        // A shown interstitial sets the counter back to 0, while a skipped one leaves the 1. The
        // alternation also proves a single read per start: two reads each time would meet the same
        // threshold at every start, so the result would never change.
        EXPECT_EQ(GameDataManager::LevelSucceedTimes, i % 2 == 0 ? 0 : 1) << "start " << i;
        menu_->state = GameState::Ready;
    }
    EXPECT_EQ(rec_.interstitials, std::vector<std::string>(2, "VideoManySucceedLevel"));
    const int before = StaticDatas::LevelSucceedVideoCursor();
    menu_->AlreadyRewardVideo = true;
    // Five successes exceed both thresholds in the list, so only the rewarded-video flag can be
    // what holds the interstitial back.
    GameDataManager::LevelSucceedTimes = 5;
    menu_->Play();
    EXPECT_EQ(StaticDatas::LevelSucceedVideoCursor(), before) << "a skipped decision reads nothing";
    EXPECT_EQ(rec_.interstitials.size(), 2u);
    // The flag is used up by one start, so the next decision is an ordinary one again.
    EXPECT_FALSE(menu_->AlreadyRewardVideo);
    EXPECT_EQ(menu_->state, GameState::Playing);
}

TEST_F(GameMenuFlowTest, RunCountersCountFromTheVideoStartLevel) {
    // Without regular sub-levels a single win completes a level.
    StaticDatas::SubLevelCount = 0;
    menu_->player.currentLevel = 3;
    WinWholeLevel();  // reaches level 4: not counted
    EXPECT_EQ(GameDataManager::LevelSucceedTimes, 0);
    // Goes straight on to the next level without passing through the menu, so the failed counter
    // stays at 0 until BackToMain below.
    menu_->NextLevel();
    menu_->ToWin();  // reaches level 5: counted
    EXPECT_EQ(GameDataManager::LevelSucceedTimes, 1);
    menu_->BackToMain();
    eng().RunSeconds(0.55);
    EXPECT_EQ(GameDataManager::LevelFailedTimes, 1) << "every return to the menu counts, a won level too";

    GameDataManager::LevelFailedTimes = 3;
    // A threshold of 100 is far above the one success counted, which leaves the failed counter
    // alone to trigger the interstitial.
    StaticDatas::_levelSucceedVideos = {100};
    menu_->Play();
    EXPECT_EQ(rec_.interstitials, (std::vector<std::string>{"VideoManyFailedLevel"}));
    EXPECT_EQ(GameDataManager::LevelFailedTimes, 0);
}

TEST_F(GameMenuFlowTest, BackPausesInPlayAndGoesHomeFromTheWinPanel) {
    menu_->Play();
    menu_->OnClickBack();
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Pausing is a flag and a stopped clock; the flow state itself does not change.
    EXPECT_EQ(menu_->state, GameState::Playing);
    EXPECT_TRUE(menu_->isPaused);
    menu_->CloseBackPanel();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(menu_->isPaused);

    menu_->OnClickBack();
    menu_->OnClickHome();  // home from the pause panel runs time again, so the return happens
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(menu_->isPaused);
    eng().RunSeconds(0.55);
    EXPECT_EQ(menu_->state, GameState::Ready);

    StaticDatas::SubLevelCount = 0;
    WinWholeLevel();
    ASSERT_EQ(menu_->state, GameState::LevelUp);
    menu_->OnClickBack();
    EXPECT_EQ(Time::timeScale(), 1.f) << "back on the win panel does not pause";
    // Two steps of 0.3 s bracket the 0.5 s wait: the first ends before it and the second after it.
    eng().RunSeconds(0.3);
    EXPECT_EQ(menu_->state, GameState::LevelUp) << "the return waits 0.5 s";
    eng().RunSeconds(0.3);
    EXPECT_EQ(menu_->state, GameState::Ready);
}

TEST_F(GameMenuFlowTest, FocusLossSavesAndReportsWhereThePlayerWas) {
    menu_->player.currentLevel = 12;
    menu_->Play();
    // Gaining focus must not be reported as leaving the game.
    menu_->OnApplicationFocus(true);
    EXPECT_TRUE(rec_.events.empty() || !Has(rec_.events, "QuitGameLevel level=12,0"));
    menu_->OnApplicationFocus(false);
    EXPECT_TRUE(Has(rec_.calls, "Save"));
    EXPECT_TRUE(Has(rec_.events, "QuitGameState state=Playing"));
    // The value joins the level and the sub-level index, so level 12 in its first sub-level reads
    // "12,0".
    EXPECT_TRUE(Has(rec_.events, "QuitGameLevel level=12,0"));
    EXPECT_TRUE(Has(rec_.events, "QuitGamePrefab prefabName=7"));
}

TEST_F(GameMenuFlowTest, FireAreaRaisesFireEveryFrameWhileHeld) {
    int down = 0, up = 0;
    EventHandler<> onDown(&down, [&] { ++down; });
    EventHandler<> onUp(&up, [&] { ++up; });
    EventDispatcher::AddEventListener(Texts::EventOnFireDownStay, onDown);
    EventDispatcher::AddEventListener(Texts::EventOnFireUpStay, onUp);
    menu_->OnFireTouchDown();
    // Touching down starts the hold and the frames raise the event, so three frames give three.
    // Two frames after the release still give a single up event and no further down events.
    Frames(3);
    menu_->OnFireTouchUp();
    Frames(2);
    EXPECT_EQ(down, 3);
    EXPECT_EQ(up, 1);
    EventDispatcher::RemoveEventListener(Texts::EventOnFireDownStay, onDown);
    EventDispatcher::RemoveEventListener(Texts::EventOnFireUpStay, onUp);
}

TEST_F(GameMenuFlowTest, TheBattleSceneIsTheChosenOneOrARandomUnlockedOne) {
    // The scene list is static and shared with other tests, so it is copied here and put back at
    // the end.
    const auto saved = GameDataManager::SceneInfos;
    GameDataManager::SceneInfos.clear();
    for (const char* id : {"S_A", "S_B", "S_C"}) {
        SceneInfo s;
        s.ScenePrefabPath = id;
        GameDataManager::SceneInfos.push_back(s);
    }
    // S_B has a record but is not unlocked, so its absence from the draws shows that locked scenes
    // are left out.
    menu_->player.UnlockedSceneIds = {"S_A", "S_C"};
    std::set<std::string> drawn;
    menu_->player.IsRandomScene = true;
    // LoadSceneBG writes its choice back to CurrentSceneName, which is how the test sees it. Over
    // 200 even draws, missing one of two scenes is practically impossible.
    for (int i = 0; i < 200; ++i) {
        menu_->LoadSceneBG();
        drawn.insert(menu_->player.CurrentSceneName);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"S_A", "S_C"}));
    menu_->player.IsRandomScene = false;
    menu_->player.CurrentSceneName = "S_C";
    // Repeated because a random pick between two scenes could match once by luck, but would do so
    // 20 times running only about once in a million.
    for (int i = 0; i < 20; ++i) {
        menu_->LoadSceneBG();
        EXPECT_EQ(menu_->player.CurrentSceneName, "S_C");
    }
    menu_->player.CurrentSceneName = "S_Gone";  // no record: a random unlocked one
    menu_->LoadSceneBG();
    EXPECT_NE(menu_->player.CurrentSceneName, "S_B");
    GameDataManager::SceneInfos = saved;
}
