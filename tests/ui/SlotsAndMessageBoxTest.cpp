// The slot row's selection rules in the main menu and in battle, the super fire's
// paid-once rule, the temporary weapon's return, and the message box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameLoader.h"
#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/NullFlowAds.h"
#include "ui/flow/NullFlowBattle.h"
#include "ui/flow/NullFlowSavedGame.h"
#include "ui/hud/BtnSuperFireSlot.h"
#include "ui/hud/BtnTempWeaponSlot.h"
#include "ui/hud/SlotButtonsGroup.h"
#include "ui/menus/MessageBox.h"

using namespace engine;

namespace {

class SlotsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        FlowPorts::Reset();
        FlowPorts::Get().Install(std::make_unique<SavedSlots>(*this));
        FlowPorts::Get().Install(std::make_unique<TempWeaponBattle>(*this));
        FlowPorts::Get().Install(std::make_unique<RewardingAds>(*this));
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        GameObject* row = GameObject::Create("SlotRow");
        group = row->AddComponent<SlotButtonsGroup>();
        superFire = GameObject::Create("SuperFire")->AddComponent<BtnSuperFireSlot>();
        temp = GameObject::Create("Temp")->AddComponent<BtnTempWeaponSlot>();
        Frames(1);
        // Registered after the first frame, so switches raised while the components start up are
        // not recorded.
        EventDispatcher::AddEventListener(Texts::EventSwitchWeapon, switchHandler);
    }
    void TearDown() override {
        EventDispatcher::RemoveEventListener(Texts::EventSwitchWeapon, switchHandler);
        FlowPorts::Reset();
        EngineFixture::TearDown();
    }

    // The saved game's slots: the owned and unlockable ones and the selection.
    class SavedSlots final : public NullFlowSavedGame {
    public:
        explicit SavedSlots(SlotsTest& t) : t_(t) {}
        bool SlotOwned(int s) const override { return t_.owned.count(s) > 0; }
        std::string SlotWeaponId(int s) const override { return "W" + std::to_string(s); }
        std::optional<int> SelectedSlot() const override { return t_.selected; }
        // The slot is stored before the event is raised, so a listener that asks for the selected
        // slot already gets the new one.
        bool SelectSlot(int s) override {
            t_.selected = s;
            EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed, s);
            return true;
        }
        // Being unlockable is kept apart from being owned, so a test can meet the condition
        // without handing over the slot.
        bool CheckSlotCanUnlock(int s) const override { return t_.unlockable.count(s) > 0; }
        void UnlockSlot(int s, Callback done) override {
            // The slot is owned before the callback runs, so a callback that selects it finds it
            // unlocked.
            t_.owned.insert(s);
            if (done) done();
        }

    private:
        SlotsTest& t_;
    };
    // Holds only the flag that tells whether the temporary weapon is in use, so a test sees when
    // the buttons turn it on and off.
    class TempWeaponBattle final : public NullFlowBattle {
    public:
        explicit TempWeaponBattle(SlotsTest& t) : t_(t) {}
        bool IsUseTempWeapon() const override { return t_.usingTemp; }
        void SetUseTempWeapon(bool on) override { t_.usingTemp = on; }

    private:
        SlotsTest& t_;
    };
    // Every video plays to its reward at once.
    class RewardingAds final : public NullFlowAds {
    public:
        explicit RewardingAds(SlotsTest& t) : t_(t) {}
        bool PlayRewardVideo(const std::string&, const std::string&, const std::string&, Callback r, Callback,
                             Callback) override {
            // Each video is counted, because the tests tell a paid choice from a free one by this
            // number.
            ++t_.videos;
            if (r) r();
            return true;
        }

    private:
        SlotsTest& t_;
    };

    // Each test starts with only slot 1 owned and selected. The tests use 0 to 2 as weapon slots,
    // 3 for the temporary weapon and 4 for the super fire.
    std::set<int> owned{1};
    std::set<int> unlockable;
    int selected = 1;
    bool usingTemp = false;
    int videos = 0;
    std::vector<std::string> switched;
    // Kept as a member so that the same handler object is there for both adding and removing the
    // listener.
    EventHandler<std::string> switchHandler{&switched,
                                            [this](const std::string& id) { switched.push_back(id); }};
    GameMenu* menu = nullptr;
    SlotButtonsGroup* group = nullptr;
    BtnSuperFireSlot* superFire = nullptr;
    BtnTempWeaponSlot* temp = nullptr;
};

}  // namespace

TEST_F(SlotsTest, InBattleOnlyOwnedOrTrialSlotsSwitch) {
    menu->state = GameState::Playing;
    group->OnClickBtnSwitchWeapon(0);
    EXPECT_TRUE(switched.empty()) << "a locked slot in battle does nothing";
    // The condition for unlocking is now met, yet the click must still do nothing. The same state
    // in the main menu would unlock the slot.
    unlockable = {0};
    group->OnClickBtnSwitchWeapon(0);
    EXPECT_TRUE(switched.empty()) << "battle never unlocks";
    menu->IsChooseTrialWeapon = true;
    menu->ShowingWeaponCanTrialSlotId = 0;
    menu->ShowingWeaponCanTrialId = "TRIAL";
    group->OnClickBtnSwitchWeapon(0);
    // The trial slot hands out the trial weapon's own id and not \"W0\", although slot 0 is still
    // not owned.
    EXPECT_EQ(switched, (std::vector<std::string>{"TRIAL"}));
    EXPECT_EQ(selected, 0);
    group->OnClickBtnSwitchWeapon(1);
    EXPECT_EQ(switched.back(), "W1");
    EXPECT_EQ(selected, 1);
}

TEST_F(SlotsTest, InTheMenuALockedSlotUnlocksOnlyWhenItsConditionIsMet) {
    ASSERT_EQ(menu->state, GameState::Ready);
    // Slot 2 is neither owned nor unlockable at this point, so the click has no effect.
    group->OnClickBtnSwitchWeapon(2);
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(owned.count(2), 0u);
    unlockable = {2};
    // A single click does three things: it unlocks the slot, selects it and switches to its
    // weapon.
    group->OnClickBtnSwitchWeapon(2);
    EXPECT_EQ(owned.count(2), 1u);
    EXPECT_EQ(switched, (std::vector<std::string>{"W2"}));
    EXPECT_EQ(selected, 2);
}

TEST_F(SlotsTest, SuperFireIsPaidOncePerBattle) {
    menu->state = GameState::Playing;
    // Slot 4 is not in the owned set. The video is what gives access to it, so the selection works
    // all the same.
    superFire->OnClickSuperFire();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(selected, 4) << "slot 4 holds the super fire weapon";
    EXPECT_EQ(switched.back(), "W4");
    EXPECT_TRUE(superFire->hasSeenVideo);
    group->OnClickBtnSwitchWeapon(1);  // back to a weapon slot: the video mark shows again
    // The button remembers the weapon slot chosen in between, which is where the way home leads.
    EXPECT_EQ(superFire->lastSelectedSlotId, 1);
    superFire->OnClickSuperFire();
    EXPECT_EQ(videos, 1) << "the second choice in the same battle is free";
    EXPECT_EQ(selected, 4);

    // Returning home restores slot 1 and also clears the video mark, so the next battle has to be
    // paid for again.
    EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnSuper);  // the way home
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(switched.back(), "W1");
    EXPECT_FALSE(superFire->hasSeenVideo);
    superFire->OnClickSuperFire();
    EXPECT_EQ(videos, 2) << "after returning to the menu it needs a video again";
}

TEST_F(SlotsTest, TemporaryWeaponReturnsToTheRememberedRegularSlot) {
    menu->state = GameState::Playing;
    // The temporary weapon is announced by an event of its own, so it is recorded apart from the
    // ordinary switches.
    std::vector<std::string> temps;
    EventHandler<std::string> onTemp(&temps, [&](const std::string& id) { temps.push_back(id); });
    EventDispatcher::AddEventListener(Texts::EventSwitchTempWeapon, onTemp);
    EventDispatcher::TriggerEvent(Texts::EventTriggerTempWeapon, std::string("RPG"));
    EXPECT_TRUE(usingTemp);
    EXPECT_EQ(temps, (std::vector<std::string>{"RPG"}));
    EXPECT_EQ(selected, 3) << "slot 3 is the temporary weapon's";
    // Slot 3 is selected now, but what is remembered must be the weapon slot before it. Otherwise
    // dropping the weapon would lead back to the dropped one.
    EXPECT_EQ(temp->lastSelectedSlotId, 1) << "the special slot is never remembered";
    temp->OnClickDropWeapon();
    EXPECT_FALSE(usingTemp);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(switched.back(), "W1");
    // The drop above has already returned to slot 1, so a second request to recover must not raise
    // another switch. Comparing counts shows this even though the last id would be the same.
    const size_t before = switched.size();
    EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
    EXPECT_EQ(switched.size(), before) << "nothing to return from";
    // The handler refers to local variables, so it has to be removed before the test ends.
    EventDispatcher::RemoveEventListener(Texts::EventSwitchTempWeapon, onTemp);
}

// The box component sits on the root and only the child panel is hidden. The component therefore
// stays active and can hear the event while no message is on screen.
class MessageBoxTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* root = GameObject::Create("MessageBox");
        panel = GameObject::Create("Panel", root->transform());
        panel->SetActive(false);
        box = root->AddComponent<MessageBox>();
        box->MessageBoxPanel = panel;
        Frames(1);
    }
    // Raises a message the way game code does, through the event. Only the OK callback is set, and
    // it may be null.
    static void Raise(const std::string& text, std::function<void()> ok) {
        MessageBoxModel m;
        m.Content = text;
        m.OKCallback = std::move(ok);
        EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, true, m);
    }
    GameObject* panel = nullptr;
    MessageBox* box = nullptr;
};

TEST_F(MessageBoxTest, TheLatestMessageWinsAndItsOKRunsAfterClosing) {
    std::vector<std::string> ran;
    Raise("first", [&] { ran.push_back("first"); });
    // This message replaces the first one, whose callback is then never run.
    Raise("second", [&] {
        ran.push_back("second");
        Raise("third", nullptr);  // a message raised by the callback stays on screen
    });
    EXPECT_TRUE(panel->activeSelf());
    box->OnClickOK();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    // OK hides the panel first and runs the callback afterwards. In the opposite order, closing
    // would hide the third message that the callback has just raised.
    EXPECT_TRUE(panel->activeSelf());
    box->OnClickOK();  // the third has no callback
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ran.size(), 1u);
    Raise("fourth", [&] { ran.push_back("fourth"); });
    // The fourth message has an OK callback, and closing must leave it unused: the list still
    // holds one entry, from the second message.
    box->OnClickClose();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ran.size(), 1u) << "close runs only the close callback";
}
