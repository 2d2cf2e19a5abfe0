/*
 * Drives UserData through the ways a slot or weapon comes to be owned: by level, by diamonds, by a
 * watched video, or by a direct unlock. A test sets level and diamonds on menu_->player, calls
 * UserData, then reads the result back from PlayerState::Current(), the analytics recording and
 * the boxes and loading states the fixture collects. That state outlives a single call, so tests
 * reset the owned list and the collected boxes between steps that must not affect each other.
 */
#include "ProgressTestSupport.h"
#include "common/PlayerState.h"

class UserDataTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        UserData::LoadUserData(PlayerState::Current(), *store_);
        // Cleared after the load, so the event names a test reads start with what the test itself
        // does.
        engine::Analytics::ClearRecording();
        EventDispatcher::AddEventListener(Texts::EventUpdateRedDot,
                                          EventHandler<>(this, [this] { ++redDots_; }));
    }
    void TearDown() override {
        // The listener is found by its owner, this; the lambda is a mere filler. It has to go
        // while the fixture still exists, because the registered lambda increments a member.
        EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [] {}));
        ProgressTest::TearDown();
    }
    bool Owns(int slot) const {
        return std::find(PlayerState::Current().SlotOwnedList.begin(),
                         PlayerState::Current().SlotOwnedList.end(),
                         slot) != PlayerState::Current().SlotOwnedList.end();
    }
    int redDots_ = 0;
};

TEST_F(UserDataTest, SlotsUnlockByTheirRule) {
    // Slot 0 unlocks by level 5, slot 2 by level 10 and 200 diamonds.
    menu_->player.currentLevel = 4;
    EXPECT_FALSE(UserData::CheckSlotCanUnlock(0));
    menu_->player.currentLevel = 5;
    EXPECT_TRUE(UserData::CheckSlotCanUnlock(0));
    // Level 5 is enough for slot 0 but short of the 10 that slot 2 needs.
    EXPECT_FALSE(UserData::CheckSlotCanUnlock(2));
    EXPECT_FALSE(UserData::CheckSlotCanUnlock(1));  // no unlock record

    int callbacks = 0;
    UserData::UnlockSlot(0, [&] { ++callbacks; });
    EXPECT_TRUE(Owns(0));
    // An unlock by level alone grants the slot at once without running the callback; the paid
    // unlock below does run it.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(redDots_, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"UnlockSlot"});
    EXPECT_EQ(engine::Analytics::recorded().back().parameters.at("slotId"), "0");
    UserData::UnlockSlot(0, [&] { ++callbacks; });  // already owned: nothing
    EXPECT_EQ(redDots_, 1);

    // Not enough diamonds: the video is offered instead; its OK starts the video unlock.
    menu_->player.currentLevel = 10;
    // 50 short of the price of 200, while level 10 meets the other half of the rule.
    menu_->player.Diamond = 150;
    UserData::UnlockSlot(2, [&] { ++callbacks; });
    EXPECT_FALSE(Owns(2));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Content, Texts::String_NOT_ENOUGH_DIAMONDS_WATCH_VIDEO);
    ASSERT_TRUE(boxes_[0].OKCallback);
    Tick();
    boxes_[0].OKCallback();
    // OK only marks slot 2 as waiting for its video. Nothing is paid, so the 150 diamonds stay as
    // they were.
    EXPECT_EQ(UserData::videoUnlockSlotId, 2);
    EXPECT_EQ(menu_->player.Diamond, 150);

    // Enough diamonds: paid, unlocked, and the callback runs.
    PlayerState::Current().SlotOwnedList = {1, 0};
    menu_->player.Diamond = 250;
    UserData::UnlockSlot(2, [&] { ++callbacks; });
    EXPECT_TRUE(Owns(2));
    // 250 less the price of 200.
    EXPECT_EQ(menu_->player.Diamond, 50);
    // The counter was still 0 after the earlier steps, so this one call comes from the purchase.
    EXPECT_EQ(callbacks, 1);
}

// Each case runs the same unlock of slot 2 against an ad network set up differently, then checks
// ownership, callback, message and overlay together.
TEST_F(UserDataTest, AVideoUnlockPaysOnlyWhenTheVideoWasWatched) {
    struct Case {
        const char* name;
        engine::HouseAdSettings ads;
        bool close;  // the player closes the video as soon as allowed
        bool unlocked;
        // The one box expected, or empty when no box may appear.
        std::string message;
    };
    engine::HouseAdSettings watched, noFill, offline, failing;
    watched.autoAction = "watch";
    noFill.fillRate = 0.f;
    offline.reachability = "none";
    failing.playbackFailureRate = 1.f;
    const Case cases[] = {
        {"watched", watched, false, true, ""},
        {"skipped", engine::HouseAdSettings{}, true, false, ""},
        {"no fill", noFill, false, false, std::string(Texts::String_NO_VIDEO_CAN_BE_PLAYED)},
        {"offline", offline, false, false, std::string(Texts::String_VIDEO_PLAYED_FAILED_CHECK_NETWORK)},
        {"failed to play", failing, false, false, std::string(Texts::String_VIDEO_PLAYED_FAILED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The network is reset and given the case's settings before Init, so nothing carries over
        // from the case before.
        engine::HouseAdNetwork::Shared().Reset();
        Ads(c.ads);
        engine::HouseAdNetwork::Shared().Init("key", {"rewardedVideo"});
        Tick();
        // Takes slot 2 away again; otherwise the watched case would leave it owned and the failing
        // cases could not show that it stays locked.
        PlayerState::Current().SlotOwnedList = {1};
        boxes_.clear();
        loading_.clear();
        int callbacks = 0;
        // Below the level 10 that slot 2 asks for, so the watched case also shows that a video
        // stands in for the level.
        menu_->player.currentLevel = 7;
        UserData::TryVideoUnlockSlot(2, [&] { ++callbacks; });
        Play(6.f);
        if (c.close) {
            // A true result confirms that a video was open and could be closed by now, so the
            // skipped case really is a skip.
            EXPECT_TRUE(engine::HouseAdNetwork::Shared().Close());
        }
        Play(20.f);
        EXPECT_EQ(Owns(2), c.unlocked);
        EXPECT_EQ(callbacks, c.unlocked ? 1 : 0);
        if (c.message.empty()) {
            EXPECT_TRUE(boxes_.empty());
        } else {
            // Stops here on a wrong count, since the next line indexes the first box.
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].Content, c.message);
        }
        // Whatever happened, the loading overlay is down at the end.
        ASSERT_FALSE(loading_.empty());
        // The first entry is the overlay going up and the last is it coming down.
        EXPECT_TRUE(loading_.front());
        EXPECT_FALSE(loading_.back());
        EXPECT_FALSE(engine::HouseAdNetwork::Shared().showing());
    }
}

// One pending slot is kept at a time: the later request takes over, and the earlier one loses both
// its unlock and its callback.
TEST_F(UserDataTest, ASecondVideoUnlockReplacesThePendingOne) {
    engine::HouseAdSettings s;
    s.autoAction = "watch";
    Ads(s);
    Tick();
    int first = 0, second = 0;
    UserData::TryVideoUnlockSlot(0, [&] { ++first; });
    UserData::TryVideoUnlockSlot(2, [&] { ++second; });  // the first one never showed
    Play(20.f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Owns(2));
    EXPECT_FALSE(Owns(0));
}

TEST_F(UserDataTest, WeaponsAreOwnedAndLevelledOnce) {
    // Four entries stand for levels 0 to 3, so level 3 is the highest and level 2 is not. The
    // table is static, hence the erase further down.
    GameDataManager::WeaponLevelInfos["1001"].resize(4);
    UserData::UnlockWeapon("1003");
    UserData::UnlockWeapon("1003");
    EXPECT_EQ(std::count(PlayerState::Current().WeaponOwnedList.begin(),
                         PlayerState::Current().WeaponOwnedList.end(), "1003"),
              1);
    UserData::UpdateWeaponLevel("1001", 2);
    EXPECT_EQ(UserData::GetWeaponLevel("1001"), 2);
    // Owned but never upgraded, which reads as level 0.
    EXPECT_EQ(UserData::GetWeaponLevel("1003"), 0);
    EXPECT_FALSE(UserData::CheckWeaponMaxLevel("1001", 2));
    EXPECT_TRUE(UserData::CheckWeaponMaxLevel("1001", 3));
    UserData::UpdateSlotWeapon(1, "1003");
    EXPECT_EQ(PlayerState::Current().SlotWeaponIdDic.at(1), "1003");
    // Two unlock calls left one event, and putting the weapon in a slot recorded none.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"UnlockWeapon", "UpgradeWeaponLevel"}));
    const auto& upgrade = engine::Analytics::recorded().back().parameters;
    EXPECT_EQ(upgrade, (std::map<std::string, std::string>{{"weaponId", "1001"}, {"level", "2"}}));
    GameDataManager::WeaponLevelInfos.erase("1001");

    // No slot has this number, so a 2 can only have come through the event.
    int selected = -1;
    EventDispatcher::AddEventListener(Texts::EventUpdateSlotUsed,
                                      EventHandler<int>(&selected, [&](int slot) { selected = slot; }));
    UserData::SetCurrentUsedSlotId(2);
    // The address of selected is the key used to add the listener; it is removed before that local
    // goes out of scope.
    EventDispatcher::RemoveEventListener(Texts::EventUpdateSlotUsed,
                                         EventHandler<int>(&selected, [](int) {}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(PlayerState::Current().CurrentSelectedSlotId, 2);
}
