/*
 * Drives GuideManager with game events and checks which guide steps open, run and finish. The
 * fixture fills a map with one entry per static step and binds it to the manager, so the tests
 * read and preset progress in the same map the manager changes. FakeConditions answers the
 * manager's questions about slots and weapons, FakeHost records the overlays, and deferred tasks
 * wait in a queue until RunDeferred plays the end of the frame. Events mostly come in playing
 * order, because finishing one step is what opens the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/StaticDatas.h"
#include "ui/tutorial/GuideManager.h"

namespace {

// The defaults describe a player with slots 0 and 1, slot 1 selected, W1 owned and ready to
// upgrade, and W2 affordable but not bought. The manager asks afresh each time, so a test changes
// a field between two events to change the outcome.
struct FakeConditions : GuideConditions {
    std::set<int> ownedSlots{0, 1};
    bool slot2Unlockable = false;
    int selected = 1;
    bool autoFire = false;
    bool changedAutoFire = false;
    std::vector<std::string> slot1{"W1", "W2"};
    std::set<std::string> owned{"W1"};
    std::set<std::string> upgradable{"W1"};
    std::set<std::string> unlockable{"W2"};

    bool IsSlotOwned(int id) const override { return ownedSlots.count(id) > 0; }
    // The flag speaks for slot 2 alone; every other slot is reported as not unlockable.
    bool CanUnlockSlot(int id) const override { return id == 2 && slot2Unlockable; }
    int SelectedSlot() const override { return selected; }
    bool IsAutoFire() const override { return autoFire; }
    bool HasChangedAutoFire() const override { return changedAutoFire; }
    std::vector<std::string> SlotWeapons(int id) const override {
        return id == 1 ? slot1 : std::vector<std::string>{};
    }
    bool IsWeaponOwned(const std::string& w) const override { return owned.count(w) > 0; }
    bool CanUpgradeWeapon(const std::string& w) const override { return upgradable.count(w) > 0; }
    bool CanUnlockWeapon(const std::string& w) const override { return unlockable.count(w) > 0; }
};

struct FakeHost : GuideOverlayHost {
    std::vector<int> shown;
    int hidden = 0;
    void ShowGuide(const GuideStaticData& step, engine::GameObject*) override { shown.push_back(step.Id); }
    void HideGuide() override { ++hidden; }
};

class GuideManagerTest : public ::testing::Test {
protected:
    // A step with a PreId below 1 has no predecessor and starts Active; the others wait as
    // Deactive. Calling it again overwrites every step's progress, which the case loop below
    // relies on, but leaves conditions, the host's records and the queue alone.
    void SetUp() override {
        for (const auto& step : StaticDatas::GuideStaticDatas) {
            GuideState s = step.PreId < 1 ? GuideState::Active : GuideState::Deactive;
            infos[step.Id] = GuideInfo{step.Id, s, step};
        }
        manager.BindProgress(&infos);
        manager.SetConditions(&conditions);
        manager.SetOverlayHost(&host);
        manager.SetDeferral([this](std::function<void()> task) { deferred.push_back(std::move(task)); });
    }
    // The queue is moved out before it is run, so a task that defers another one adds to a fresh
    // list and not to the one being walked. The new task waits for the next call.
    void RunDeferred() {
        auto tasks = std::move(deferred);
        deferred.clear();
        for (auto& t : tasks) t();
    }
    GuideState State(int id) { return infos.at(id).GuideState; }
    // Gives each event a frame of its own by running the deferred tasks after it. Tests call
    // OnGuideEvent directly when they want to look at the state before the frame ends.
    void Send(std::initializer_list<GuideEvent> events) {
        for (GuideEvent e : events) {
            manager.OnGuideEvent(e);
            RunDeferred();
        }
    }

    // The manager keeps pointers to this map, the conditions and the host. They are declared
    // before it and so are destroyed after it.
    std::map<int, GuideInfo> infos;
    FakeConditions conditions;
    FakeHost host;
    GuideManager manager;
    std::vector<std::function<void()>> deferred;
};

TEST_F(GuideManagerTest, NewPlayerSeesPlayButtonThenFireAreaInOneWalk) {
    for (const auto& [id, info] : infos)
        EXPECT_EQ(info.GuideState, id == 101 ? GuideState::Active : GuideState::Deactive) << id;

    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_TRUE(manager.IsGuiding);
    EXPECT_EQ(host.shown, std::vector<int>{101});

    // One event does two things: it finishes 101 and starts 102 at once, with no deferred task run
    // in between.
    manager.OnGuideEvent(GuideEvent::StartPlay);
    EXPECT_EQ(State(101), GuideState::Finished);
    EXPECT_EQ(State(102), GuideState::Guiding);
    EXPECT_TRUE(manager.IsGuiding);
    EXPECT_EQ(host.shown, (std::vector<int>{101, 102}));

    manager.OnGuideEvent(GuideEvent::EnterFire);
    EXPECT_FALSE(manager.IsGuiding);
    EXPECT_EQ(State(102), GuideState::Finished);
    // Finishing 102 opens three steps at once. 104 stays shut because it follows 103, which has
    // not run yet.
    for (int id : {103, 200, 202}) EXPECT_EQ(State(id), GuideState::Active) << id;
    EXPECT_EQ(State(104), GuideState::Deactive);
}

TEST_F(GuideManagerTest, UpgradeChainRunsAtOnceStepAndClosesBoth) {
    Send({GuideEvent::UpdateMainMenu, GuideEvent::StartPlay, GuideEvent::EnterFire});

    conditions.upgradable.clear();
    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_EQ(State(103), GuideState::Active) << "no overlay while the first weapon cannot be upgraded";
    EXPECT_FALSE(manager.IsGuiding);

    conditions.upgradable.insert("W1");
    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_EQ(State(103), GuideState::Guiding);
    // 103 is not finished by opening the list. It waits while 104 takes over, and the upgrade
    // itself then closes both.
    manager.OnGuideEvent(GuideEvent::OpenWeaponListToUpgrade);
    EXPECT_EQ(State(103), GuideState::WaitFinished);
    EXPECT_EQ(State(104), GuideState::Active);
    EXPECT_EQ(deferred.size(), 1u) << "the AtOnce step starts only at the end of the frame";
    EXPECT_FALSE(manager.IsGuiding);
    RunDeferred();
    EXPECT_EQ(State(104), GuideState::Guiding);

    manager.OnGuideEvent(GuideEvent::UpgradeWeapon);
    EXPECT_EQ(State(103), GuideState::Finished);
    EXPECT_EQ(State(104), GuideState::Finished);
    EXPECT_EQ(State(105), GuideState::Active);
}

TEST_F(GuideManagerTest, AutoFireLessonPathsAfterFireStep) {
    struct Case {
        const char* name;
        int selected;
        bool autoFire, changed;
        GuideState s200, s201, s202;
        bool guiding;
    };
    const Case cases[] = {
        {"slot 1 selected: switch to slot 0 first", 1, false, false, GuideState::Guiding,
         GuideState::Deactive, GuideState::Active, true},
        {"slot 0 selected, auto fire off: press it", 0, false, false, GuideState::Active,
         GuideState::Deactive, GuideState::Guiding, true},
        {"slot 0 selected, auto fire on: lesson skipped", 0, true, false, GuideState::Finished,
         GuideState::Finished, GuideState::Finished, false},
        {"slot 0 selected, toggled before: lesson skipped", 0, false, true, GuideState::Finished,
         GuideState::Finished, GuideState::Finished, false},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so progress is put back by hand for each. The previous
        // case's conditions still hold during the Send below, which does not matter because 200
        // and 202 open only with its last event.
        SetUp();
        host.shown.clear();
        Send({GuideEvent::UpdateMainMenu, GuideEvent::StartPlay, GuideEvent::EnterFire});
        conditions.selected = c.selected;
        conditions.autoFire = c.autoFire;
        conditions.changedAutoFire = c.changed;
        manager.OnGuideEvent(GuideEvent::StartPlay);
        // With slot 1 selected, 200 runs and 202 waits. With slot 0 selected, 202 runs directly
        // and 200 stays unused. A skipped lesson finishes all three, even 201, which had never
        // opened.
        EXPECT_EQ(State(200), c.s200) << c.name;
        EXPECT_EQ(State(201), c.s201) << c.name;
        EXPECT_EQ(State(202), c.s202) << c.name;
        EXPECT_EQ(manager.IsGuiding, c.guiding) << c.name;
    }
}

TEST_F(GuideManagerTest, SlotZeroThenAutoFireClosesAllThree) {
    // The first three events finish 101 and 102; the second StartPlay begins the auto fire lesson.
    Send({GuideEvent::UpdateMainMenu, GuideEvent::StartPlay, GuideEvent::EnterFire, GuideEvent::StartPlay});
    ASSERT_EQ(State(200), GuideState::Guiding);
    conditions.selected = 0;
    Send({GuideEvent::ClickSlot0});
    EXPECT_EQ(State(201), GuideState::Guiding);
    // 202 is still Active and shares the completion event: both finish on one press.
    manager.OnGuideEvent(GuideEvent::ClickAUTOFire);
    for (int id : {200, 201, 202}) EXPECT_EQ(State(id), GuideState::Finished) << id;
    EXPECT_FALSE(manager.IsGuiding);
}

TEST_F(GuideManagerTest, PreconditionsOfSlotAndUnlockSteps) {
    // Writes the earlier steps as done straight into the bound map, which saves playing through
    // the whole chain to reach 106.
    for (int id : {101, 102, 103, 104, 105}) infos[id].GuideState = GuideState::Finished;
    infos[106].GuideState = GuideState::Active;
    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_EQ(State(106), GuideState::Active) << "slot 2 cannot be unlocked yet";
    conditions.slot2Unlockable = true;
    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_EQ(State(106), GuideState::Guiding);
    Send({GuideEvent::UnlockSlot2});
    EXPECT_EQ(State(107), GuideState::Active);

    conditions.owned.insert("W2");  // the second weapon already bought: nothing to teach
    manager.OnGuideEvent(GuideEvent::UpdateMainMenu);
    EXPECT_EQ(State(107), GuideState::Active);
    conditions.owned.erase("W2");
    // Walks 107, 108 and 109 with a frame end after each event, so each following step can start.
    // The unlock then closes the three together.
    Send({GuideEvent::UpdateMainMenu, GuideEvent::OpenWeaponListToUnlock, GuideEvent::SelectWeapon});
    EXPECT_EQ(State(109), GuideState::Guiding);
    Send({GuideEvent::UnlockWeapon});
    for (int id : {107, 108, 109}) EXPECT_EQ(State(id), GuideState::Finished) << id;
}

}  // namespace
