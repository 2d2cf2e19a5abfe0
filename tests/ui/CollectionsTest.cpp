/*
 * Checks the rewards for collecting wins, from the button that shows progress to the popup that
 * announces the payment. A button's state follows from the number won, the reward's target and
 * whether it was claimed. Clicking a ready button sends events for the diamonds and the popup and
 * records the index in the player's data, while a locked one sends a shake. The fixture listens to
 * these events and collects what they carry, so a test can click and then compare the lists. The
 * popup test has no direct link between button and menu: the click must reach it by event.
 */
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/flow/CollectionRewardMenu.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/CollectionRewardButton.h"

using namespace engine;

namespace {

class CollectionsTest : public EngineFixture {
protected:
    // The player state is reset before the GameMenu is created, so the menu starts with no claims
    // left by an earlier test.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        EventDispatcher::AddEventListener(Texts::EventSpinRewardDiamond, this, &CollectionsTest::OnDiamond);
        EventDispatcher::AddEventListener(Texts::EventShakeUI, this, &CollectionsTest::OnShake);
        EventDispatcher::AddEventListener(Texts::EventShowCollectionReward, this, &CollectionsTest::OnPopup);
    }
    // The listeners are registered with this fixture's address through static calls, so they are
    // removed before the fixture goes away. The removals must name the same event, object and
    // method as the additions in SetUp.
    void TearDown() override {
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardDiamond, this,
                                             &CollectionsTest::OnDiamond);
        EventDispatcher::RemoveEventListener(Texts::EventShakeUI, this, &CollectionsTest::OnShake);
        EventDispatcher::RemoveEventListener(Texts::EventShowCollectionReward, this,
                                             &CollectionsTest::OnPopup);
        EngineFixture::TearDown();
    }
    void OnDiamond(int n) { diamonds.push_back(n); }
    void OnShake() { ++shakes; }
    void OnPopup(CollectionRewardInfo r) { popups.push_back(r.Count); }
    // Builds a button for the first collection in the data tables. The text and image parts are
    // assigned before Init, because Init sets the state that they display. The index must exist in
    // the collection's rewards, or at() throws.
    CollectionRewardButton* MakeButton(int won, int index, bool claimed = false) {
        GameObject* go = GameObject::Create("Reward");
        auto* b = go->AddComponent<CollectionRewardButton>();
        b->TextCurrent = Ref<Text>(GameObject::Create("Current", go->transform())->AddComponent<Text>());
        b->TextTarget = Ref<Text>(GameObject::Create("Target", go->transform())->AddComponent<Text>());
        b->ImgGet = Ref<GameObject>(GameObject::Create("ImgGet", go->transform()));
        const CollectionInfo& c = GameDataManager::CollectionInfoDatas.at(0);
        b->Init(c.Id, claimed, won, c.Rewards.at(static_cast<std::size_t>(index)), index);
        return b;
    }

    GameMenu* menu_ = nullptr;
    // Filled by the listeners in the order of the events; the tests compare whole lists, so an
    // extra event shows up as well as a missing one.
    std::vector<int> diamonds, popups;
    int shakes = 0;
};

// The first collection's targets are 3 and 6 wins. With 2 won both rewards stay locked and show
// "2" against their target; exactly 3 is enough for the first, and 7 for the second. The empty
// strings of the ready cases are not compared, as the texts are read for locked buttons alone.
TEST_F(CollectionsTest, RewardsShowProgressUntilTheirCountIsWon) {
    struct Case {
        int won, index;
        CollectionRewardState state;
        const char* current;
        const char* target;
    };
    for (const Case& c : {Case{2, 0, CollectionRewardState::Locked, "2", "3"},
                          Case{2, 1, CollectionRewardState::Locked, "2", "6"},
                          Case{3, 0, CollectionRewardState::CanGet, "", ""},
                          Case{7, 1, CollectionRewardState::CanGet, "", ""}}) {
        CollectionRewardButton* b = MakeButton(c.won, c.index);
        EXPECT_EQ(b->State, c.state) << c.won << "/" << c.index;
        EXPECT_EQ(b->ImgGet->activeSelf(), c.state == CollectionRewardState::CanGet);
        if (c.state == CollectionRewardState::Locked) {
            EXPECT_EQ(b->TextCurrent->text, c.current);
            EXPECT_EQ(b->TextTarget->text, c.target);
        }
    }
    // The claimed flag outranks the count: 9 wins would be plenty for a target of 3, yet the
    // button must not offer the reward again.
    EXPECT_EQ(MakeButton(9, 0, true)->State, CollectionRewardState::Rewarded);
}

TEST_F(CollectionsTest, ClaimingPaysOnceAndIsRecorded) {
    CollectionRewardButton* locked = MakeButton(2, 0);
    locked->OnClick();
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(diamonds.empty());

    // Three wins just meet the first target. One click must pay 250, announce the same 250, store
    // index 0 under the collection's id and change the button's own state, which is what stops the
    // second click from paying.
    CollectionRewardButton* ready = MakeButton(3, 0);
    ready->OnClick();
    EXPECT_EQ(diamonds, std::vector<int>{250});
    EXPECT_EQ(popups, std::vector<int>{250});
    EXPECT_EQ(menu_->player.CollectionRewardedIndexsDic["Valentine"], std::vector<int>{0});
    EXPECT_EQ(ready->State, CollectionRewardState::Rewarded);
    ready->OnClick();
    EXPECT_EQ(diamonds.size(), 1u) << "a claimed reward pays nothing more";

    // Granted by the post-win check while the menu was built: shown claimed when refreshed.
    CollectionRewardButton* other = MakeButton(6, 1);
    // Six wins make the second reward ready at first, and Refresh(true) then turns it into a
    // claimed one. The count of payments must stay at the one made by the earlier click.
    other->Refresh(true);
    other->OnClick();
    EXPECT_EQ(diamonds.size(), 1u);
}

TEST_F(CollectionsTest, PopupShowsTheDiamondsAndOffersTheWheel) {
    GameObject* root = GameObject::Create("CollectionPanel");
    // The menu's references are filled in while its root is inactive, so they are set by the time
    // activation starts the menu.
    root->SetActive(false);
    auto* popup = root->AddComponent<CollectionRewardMenu>();
    popup->CollectionRewardPanel = Ref<GameObject>(GameObject::Create("Popup", root->transform()));
    popup->TextDiamondCount = Ref<Text>(GameObject::Create("Count", root->transform())->AddComponent<Text>());
    popup->ButtonSpinWheel = Ref<GameObject>(GameObject::Create("Spin", root->transform()));
    root->SetActive(true);
    // After one frame the menu must have its panel hidden, so that the later check for a visible
    // panel shows the effect of the click.
    Frames(1);
    EXPECT_FALSE(popup->CollectionRewardPanel->activeSelf());
    MakeButton(3, 0)->OnClick();
    EXPECT_TRUE(popup->CollectionRewardPanel->activeSelf());
    EXPECT_EQ(popup->TextDiamondCount->text, "x250");
    EXPECT_TRUE(popup->ButtonSpinWheel->activeSelf());
    popup->OnClickCloseRewardPanel(true);
    EXPECT_FALSE(popup->CollectionRewardPanel->activeSelf());
}

}  // namespace
