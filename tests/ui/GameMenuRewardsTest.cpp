// The economy side of the flow controller (run counters, delayed credits, the
// wheel's super fire, collection rewards, trial weights, red dots) and the HUD's
// figures (enemies remaining, level numbers, slot texts).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoader.h"
#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/NullFlowSavedGame.h"
#include "ui/flow/NullFlowTutorial.h"
#include "ui/flow/NullFlowWheel.h"
#include "ui/flow/RecordShowHandler.h"
#include "ui/hud/BattleHUDPanel.h"
#include "ui/hud/BtnWeaponSlot.h"
#include "ui/hud/GroupEnemyRemainHandler.h"
#include "ui/hud/LevelGroupHandler.h"
#include "ui/widgets/CounterRoll.h"

using namespace engine;

namespace {

// A saved game whose slots are owned as the test says; no weapon is owned.
class OwnedSlots final : public NullFlowSavedGame {
public:
    // The predicate is asked again on each query, so a test can express ownership as a rule such
    // as "slots 0 and 1" and need not fill a table.
    explicit OwnedSlots(std::function<bool(int)> owned) : owned_(std::move(owned)) {}
    bool SlotOwned(int slot) const override { return owned_(slot); }

private:
    std::function<bool(int)> owned_;
};

// A tutorial that guides while the test's flag is up.
class FlaggedTutorial final : public NullFlowTutorial {
public:
    explicit FlaggedTutorial(const bool& guiding) : guiding_(guiding) {}
    bool IsGuiding() const override { return guiding_; }

private:
    // Held by reference, so flipping the test's bool changes the answer without installing a new
    // tutorial. The bool must outlive every IsGuiding call.
    const bool& guiding_;
};

// A wheel that keeps what it was opened with.
class OpenedWheel final : public NullFlowWheel {
public:
    // -1 stands for "not opened yet", which a wheel opened with zero coins could otherwise be
    // mistaken for.
    int baseCoins = -1, baseDiamonds = -1;
    // Kept and not run inside Open, so the test decides when the player closes the wheel.
    Callback close;
    void Open(int c, int d, Callback onClose) override {
        baseCoins = c, baseDiamonds = d, close = std::move(onClose);
    }
};

// Replaces whatever saved game was installed before. A test may call it again midway to change
// which slots are owned, as the trial test does for its "nothing owned" part.
void OwnSlots(std::function<bool(int)> owned) {
    FlowPorts::Get().Install(std::make_unique<OwnedSlots>(std::move(owned)));
}

// The weapon and collection tables are static members of GameDataManager shared by the whole test
// binary. Tests overwrite them freely because the fixture keeps copies and puts them back.
class GameMenuRewardsTest : public EngineFixture {
protected:
    // The base fixture comes first because objects are created below. The tables are copied before
    // GameLoader is added, so TearDown brings back what stood there before the loader or the test
    // body could touch them.
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        savedCollections_ = GameDataManager::CollectionInfoDatas;
        savedWeaponIds_ = GameDataManager::WeaponIds;
        savedWeapons_ = GameDataManager::WeaponInfos;
        savedBySlot_ = GameDataManager::WeaponDicBySlot;
        GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        FlowPorts::Reset();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        // The test bodies begin with a menu that has already lived through one frame.
        Frames(1);
    }
    // Undoes the shared state before the base fixture ends. Resetting the ports drops the fakes a
    // test installed, so the next test does not meet them.
    void TearDown() override {
        GameDataManager::CollectionInfoDatas = savedCollections_;
        GameDataManager::WeaponIds = savedWeaponIds_;
        GameDataManager::WeaponInfos = savedWeapons_;
        GameDataManager::WeaponDicBySlot = savedBySlot_;
        FlowPorts::Reset();
        EngineFixture::TearDown();
    }
    // Sets just the fields these tests depend on and leaves the rest at WeaponInfo's defaults. The
    // order of slots matters: the trial offer goes by the first one.
    static WeaponInfoPtr Weapon(const std::string& id, std::vector<int> slots, int unlockLevel,
                                int coins = 0) {
        auto w = std::make_shared<WeaponInfo>();
        w->ID = id;
        w->SlotLimit = std::move(slots);
        w->UnlockLevel = unlockLevel;
        w->Coins = coins;
        return w;
    }
    // Rebuilds the id list, the id map and the slot map together, since they describe the same
    // weapons and must agree. All three share one WeaponInfo per weapon. A weapon is listed under
    // each slot it names, so {1, 2} puts it in two lists and an empty slot list puts it in none.
    void UseWeapons(const std::vector<WeaponInfoPtr>& weapons) {
        GameDataManager::WeaponIds.clear();
        GameDataManager::WeaponInfos.clear();
        GameDataManager::WeaponDicBySlot.clear();
        for (const auto& w : weapons) {
            GameDataManager::WeaponIds.push_back(w->ID);
            GameDataManager::WeaponInfos[w->ID] = w;
            for (int s : w->SlotLimit) GameDataManager::WeaponDicBySlot[s].push_back(w);
        }
    }

    GameMenu* menu_ = nullptr;
    std::vector<CollectionInfo> savedCollections_;
    std::vector<std::string> savedWeaponIds_;
    std::map<std::string, WeaponInfoPtr> savedWeapons_;
    std::map<int, std::vector<WeaponInfoPtr>> savedBySlot_;
};

}  // namespace

// Each kill adds to the purse and to the counters of its kind: 8 + 8 + 4 makes 20 coins, of which
// 16 came from 2 head kills and 4 from 1 normal kill. Play() starts a level in between, and the
// next 5 coins still bring the normal counter from 4 to 9.
TEST_F(GameMenuRewardsTest, KillCoinsFillTheRunCountersAcrossLevelsAndCreditAtOnce) {
    menu_->AddLevelCacheCoin(8, true);
    menu_->AddLevelCacheCoin(8, true);
    menu_->AddLevelCacheCoin(4, false);
    menu_->AddLevelCacheDiamond(3);
    EXPECT_EQ(menu_->player.Coin, 20);
    EXPECT_EQ(menu_->player.Diamond, 3);
    EXPECT_EQ(menu_->player.LevelCacheHeadKillCoin, 16);
    EXPECT_EQ(menu_->player.LevelCacheHeadKillCount, 2);
    EXPECT_EQ(menu_->player.LevelCacheNormalKillCoin, 4);
    EXPECT_EQ(menu_->player.LevelCacheNormalKillCount, 1);
    EXPECT_EQ(menu_->player.LevelCacheDiamond, 3);
    menu_->Play();
    menu_->AddLevelCacheCoin(5, false);
    EXPECT_EQ(menu_->player.LevelCacheNormalKillCoin, 9) << "the counters are never reset between levels";
}

TEST_F(GameMenuRewardsTest, TheCoinCounterRollsFromTheOldTotalToTheNewOneAndWaitsWhilePaused) {
    GameObject* go = GameObject::Create("TextCoin");
    auto* text = go->AddComponent<Text>();
    auto* roll = go->AddComponent<CounterRoll>();
    // AddCoin changes the number on screen through this reference, so it has to be bound before
    // the first change.
    menu_->TextCoin = Ref<Text>(text);
    menu_->player.Coin = 100;
    // Passing false writes the number at once without a roll, which gives the test a settled 100
    // to start from.
    GameMenu::ShowCount(text, menu_->player.Coin, false);
    EXPECT_EQ(text->text, "100");
    auto shown = [&] { return std::stoi(text->text); };

    menu_->AddCoin(50);
    EXPECT_EQ(text->text, "100") << "the count starts from what was shown";
    // Six frames end inside the roll, so the number must lie strictly between the old total and
    // the new one.
    Frames(6);
    EXPECT_GT(shown(), 100);
    EXPECT_LT(shown(), 150);
    Time::setTimeScale(0.f);
    const int paused = shown();
    Frames(30);
    EXPECT_EQ(shown(), paused) << "nothing moves at time scale 0";
    Time::setTimeScale(1.f);
    // Runs a whole duration although six frames of the roll are already spent, so the roll is over
    // and the exact total is due.
    eng().RunSeconds(roll->duration);
    EXPECT_EQ(text->text, "150");

    // A purchase counts down, never past the new total, and a second change mid-roll
    // continues from the number on screen.
    menu_->AddCoin(-120);
    int last = shown();
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        EXPECT_LE(shown(), last);
        last = shown();
    }
    // The target is 150 - 120 = 30. Staying above it after eight frames proves the roll is still
    // under way, which the next AddCoin needs in order to interrupt it.
    EXPECT_GT(last, 30);
    // The new target is 30 + 400 = 430, counted from the real total, while the display goes on
    // from the number it had reached.
    menu_->AddCoin(400);
    EXPECT_EQ(shown(), last);
    // The extra 0.05 s covers the rounding of the duration to whole frames, so that rolling() has
    // turned false as well.
    eng().RunSeconds(roll->duration + 0.05);
    EXPECT_EQ(text->text, "430");
    EXPECT_FALSE(roll->rolling());
}

TEST_F(GameMenuRewardsTest, TheWinPanelsLevelGroupShowsTheLevelJustWonEachTimeItOpens) {
    GameObject* panel = GameObject::Create("WinPanel");
    // Kept inactive while the group is built, so its fields are filled by the time it is first
    // shown.
    panel->SetActive(false);
    GameObject* go = GameObject::Create("LevelGroup", panel->transform());
    auto* group = go->AddComponent<LevelGroupHandler>();
    // Shifts the figures down by one: with currentLevel at 4 the panel shows 3 as the current
    // level and 4 as the next.
    group->SubtractLevel = true;
    group->TextCurrentLevel = GameObject::Create("Current", go->transform())->AddComponent<Text>();
    group->TextNextLevel = GameObject::Create("Next", go->transform())->AddComponent<Text>();
    menu_->player.currentLevel = 4;  // level 3 was just won
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(group->TextCurrentLevel->text, "3");
    EXPECT_EQ(group->TextNextLevel->text, "4");
    // Next level straight from the panel, and won too: no level change is raised on the way.
    panel->SetActive(false);
    menu_->player.currentLevel = 5;
    panel->SetActive(true);
    // No frame is run after SetActive here, so the figures must be redrawn by the activation
    // itself.
    EXPECT_EQ(group->TextCurrentLevel->text, "4");
    EXPECT_EQ(group->TextNextLevel->text, "5");
}

TEST_F(GameMenuRewardsTest, TheWinRecordTotalsTheRunAndFollowsADropLandingLate) {
    GameObject* go = GameObject::Create("Record");
    // Inactive until the text fields are bound and the run has its first coins, so that showing it
    // is what fills in the figures.
    go->SetActive(false);
    auto* record = go->AddComponent<RecordShowHandler>();
    auto text = [&](const char* name) {
        return Ref<Text>(GameObject::Create(name, go->transform())->AddComponent<Text>());
    };
    record->TextNormalKillCoinCount = text("Normal");
    record->TextHeadKillCoinCount = text("Head");
    record->TextTotalCoinCount = text("Total");
    record->TextDiamondCount = text("Diamonds");
    record->TextTotalDiamondCount = text("TotalDiamonds");
    menu_->AddLevelCacheCoin(4, false);
    menu_->AddLevelCacheCoin(8, true);
    menu_->AddLevelCacheDiamond(3);
    go->SetActive(true);
    // The total adds both kinds of kill, 4 + 8 = 12. The late drop then raises the normal figure
    // to 8 and the total to 16 within one frame, without the record being shown again.
    EXPECT_EQ(record->TextNormalKillCoinCount->text, "4");
    EXPECT_EQ(record->TextHeadKillCoinCount->text, "8");
    EXPECT_EQ(record->TextTotalCoinCount->text, "12");
    EXPECT_EQ(record->TextTotalDiamondCount->text, "3");
    menu_->AddLevelCacheCoin(4, false);  // a coin drop that was still in the air
    Frames(1);
    EXPECT_EQ(record->TextNormalKillCoinCount->text, "8");
    EXPECT_EQ(record->TextTotalCoinCount->text, "16");
}

// Each announcement runs on its own 1.4 s timer. The 50 coins announced at 0 s are still absent at
// 1.3 s and present at 1.5 s. The 7 coins and 200 diamonds announced at 0.7 s are due at 2.1 s, so
// they are missing at 1.5 s and present at 2.3 s.
TEST_F(GameMenuRewardsTest, AnnouncedRewardsLandAfterTheirDelayEachOnItsOwn) {
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, 50);
    eng().RunSeconds(0.7);
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, 7);
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, 200);
    eng().RunSeconds(0.6);
    EXPECT_EQ(menu_->player.Coin, 0) << "nothing lands before 1.4 s";
    eng().RunSeconds(0.2);
    EXPECT_EQ(menu_->player.Coin, 50);
    EXPECT_EQ(menu_->player.Diamond, 0);
    eng().RunSeconds(0.8);
    EXPECT_EQ(menu_->player.Coin, 57);
    EXPECT_EQ(menu_->player.Diamond, 200);
    EXPECT_EQ(menu_->player.LevelCacheNormalKillCoin, 0) << "announced rewards stay out of the run counters";
}

TEST_F(GameMenuRewardsTest, TheWheelsSuperFireWinsFromThenOn) {
    // Two ids are needed so that the wheel's super fire differs from the one set at the start;
    // otherwise the change could not be seen.
    ASSERT_GE(GameDataManager::SuperFireIds.size(), 2u);
    menu_->player.CurrentSuperFireId = GameDataManager::SuperFireIds[0];
    ASSERT_NE(menu_->CurrentSuperFireInfo(), nullptr);
    EXPECT_EQ(menu_->CurrentSuperFireInfo()->Id, GameDataManager::SuperFireIds[0]);
    int readies = 0;
    EventHandler<bool> onReady(&readies, [&](const bool&) { ++readies; });
    EventDispatcher::AddEventListener(Texts::EventSuperFireReady, onReady);
    EventDispatcher::TriggerEvent(Texts::EventSpinRewardSuperFire, GameDataManager::SuperFireIds[1]);
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(menu_->CurrentSuperFireInfo()->Id, GameDataManager::SuperFireIds[1]);
    menu_->Play();
    EXPECT_EQ(readies, 1) << "level starts no longer announce the super fire";
    // The callback holds a reference to the local readies, so it must be removed before the test
    // returns.
    EventDispatcher::RemoveEventListener(Texts::EventSuperFireReady, onReady);
}

TEST_F(GameMenuRewardsTest, AWinPanelStaysWhenNoRewardPopUpCanShow) {
    CollectionInfo c;
    c.Id = "C1";
    // The collection says "Boss1" while the win counts below use "BOSS_1"; CollectionLevelKey
    // turns one into the other.
    c.Levels = {"Boss1"};
    c.Rewards = {{1, RewardType::Diamond, "", 30}};
    GameDataManager::CollectionInfoDatas = {c};
    GameObject* win = GameObject::Create("WinPanel");
    menu_->winPanel = win;
    menu_->player.PrefabBreakTimesDic = {{"BOSS_1", 1}};
    menu_->UpdateNewCollectionReward();
    EXPECT_TRUE(win->activeSelf()) << "with the collection panel closed there is no pop-up to make way for";
    // The reward is recorded as given, by its index in Rewards, even though no pop-up appeared.
    EXPECT_EQ(menu_->player.CollectionRewardedIndexsDic["C1"], (std::vector<int>{0}));
}

// A name changes only when "Boss" is followed by a number. Plain numbers, a bare "Boss" and
// "BossX" come back as they are.
TEST_F(GameMenuRewardsTest, CollectionLevelNamesMapToWinCountKeys) {
    for (auto [name, key] : std::vector<std::pair<std::string, std::string>>{
             {"Boss4", "BOSS_4"}, {"Boss12", "BOSS_12"}, {"12", "12"}, {"Boss", "Boss"}, {"BossX", "BossX"}})
        EXPECT_EQ(GameMenu::CollectionLevelKey(name), key) << name;
}

TEST_F(GameMenuRewardsTest, OneCollectionRewardPerWinOnceEnoughDistinctLevelsAreWon) {
    CollectionInfo c;
    c.Id = "C1";
    c.Levels = {"Boss1", "Boss2", "Boss3"};
    // The first field of a reward is how many different levels must be won. Two rewards share the
    // threshold 2, so both fall due on the same win.
    c.Rewards = {
        {2, RewardType::Diamond, "", 30}, {2, RewardType::Coin, "", 100}, {3, RewardType::Diamond, "", 50}};
    GameDataManager::CollectionInfoDatas = {c};
    std::vector<int> shown;
    EventHandler<CollectionRewardInfo> onShow(
        &shown, [&](const CollectionRewardInfo& r) { shown.push_back(r.Count); });
    EventDispatcher::AddEventListener(Texts::EventShowCollectionReward, onShow);

    // Three wins of one level count as a single distinct level, which is below the threshold of 2.
    menu_->player.PrefabBreakTimesDic = {{"BOSS_1", 3}};
    menu_->UpdateNewCollectionReward();
    EXPECT_TRUE(shown.empty()) << "winning one level again does not count twice";
    menu_->player.PrefabBreakTimesDic["BOSS_2"] = 1;
    // The first call gives reward 0 and the second reward 1. The call after these finds nothing
    // due, because reward 2 waits for a third level.
    menu_->UpdateNewCollectionReward();
    menu_->UpdateNewCollectionReward();
    EXPECT_EQ(shown, (std::vector<int>{30, 100})) << "two rewards due: one per win";
    menu_->UpdateNewCollectionReward();
    EXPECT_EQ(shown.size(), 2u);
    menu_->player.PrefabBreakTimesDic["BOSS_3"] = 1;
    menu_->UpdateNewCollectionReward();
    EXPECT_EQ(shown, (std::vector<int>{30, 100, 50}));
    EXPECT_EQ(menu_->player.CollectionRewardedIndexsDic["C1"], (std::vector<int>{0, 1, 2}));
    // Outlasts the 1.4 s delay. Only the diamond rewards add up here: 30 + 50 = 80.
    eng().RunSeconds(1.5);
    EXPECT_EQ(menu_->player.Diamond, 80) << "diamond rewards are credited through the delayed announcement";
    EventDispatcher::RemoveEventListener(Texts::EventShowCollectionReward, onShow);
}

TEST_F(GameMenuRewardsTest, TrialOffersOnlyWeaponsWhoseFirstSlotIsOwnedWeightedByUnlockLevel) {
    // C is left out because its first slot, 2, is not owned, and D because it has no slot at all.
    // B stays in although slot 2 is in its list, since its first slot, 1, is owned.
    UseWeapons({Weapon("A", {0}, 4), Weapon("B", {1, 2}, 7), Weapon("C", {2}, 100), Weapon("D", {}, 50)});
    OwnSlots([](int s) { return s == 0 || s == 1; });
    std::map<std::string, int> drawn;
    // A fixed seed makes the 4000 draws the same on every run.
    Random::InitState(3);
    for (int i = 0; i < 4000; ++i) {
        // Starts at a value that is no slot, so a call that fails to set the out parameter is
        // caught.
        int slot = -1;
        const std::string id = menu_->GetTrialWeaponId(slot);
        ++drawn[id];
        EXPECT_EQ(slot, id == "A" ? 0 : 1);
    }
    EXPECT_EQ(drawn.count("C") + drawn.count("D"), 0u);
    // Weights: A 4, B ceil(7 * 0.5) = 4 (its list holds slot 1): an even split.
    EXPECT_NEAR(drawn["A"] / 4000.0, 0.5, 0.04);

    // With no slot owned there is no candidate left, and the call falls back to slot 0 and its
    // default weapon.
    OwnSlots([](int) { return false; });
    int slot = -1;
    EXPECT_EQ(menu_->GetTrialWeaponId(slot), GameDataManager::DefaultWeaponBySlot[0]);
    EXPECT_EQ(slot, 0);
}

TEST_F(GameMenuRewardsTest, TrialIsOfferedEveryThirdUnguidedMenuEntry) {
    UseWeapons({Weapon("A", {0}, 4)});
    OwnSlots([](int) { return true; });
    bool guiding = false;
    FlowPorts::Get().Install(std::make_unique<FlaggedTutorial>(guiding));
    GameDataManager::CurrentWeaponMaxLevelTrailInterval = 0;
    std::vector<bool> offers;
    for (int entry = 0; entry < 7; ++entry) {
        // Only entry 3 is guided. Entries 0, 1 and 2 lead to the first offer; entry 3 shows none
        // and does not count, so 4, 5 and 6 are the next three and the second offer comes at 6.
        guiding = entry == 3;
        menu_->Restart();
        offers.push_back(menu_->IsShowingWeaponCanTrial);
    }
    EXPECT_EQ(offers, (std::vector<bool>{false, false, true, false, false, false, true}));
    EXPECT_EQ(menu_->ShowingWeaponCanTrialId, "A");
    menu_->Play();
    EXPECT_FALSE(menu_->IsShowingWeaponCanTrial) << "play ends the offer";
}

TEST_F(GameMenuRewardsTest, RedDotsMarkWhatCanBeBoughtOrUpgradedInOwnedSlots) {
    // The last two arguments are unlock level and price. A and B differ only in their slot, so
    // they show what slot ownership changes, while C is held back by its level alone.
    UseWeapons({Weapon("A", {0}, 1, 10), Weapon("B", {1}, 1, 10), Weapon("C", {1}, 9, 10)});
    OwnSlots([](int s) { return s == 1; });
    menu_->player.Coin = 50;
    menu_->UpdateRedDot();
    // The weapon's own flag ignores slot ownership; the slot's flag below does not.
    EXPECT_TRUE(menu_->WeaponCanUnlockDic["A"]);
    EXPECT_FALSE(menu_->SlotNewWeaponDic[0]) << "slot 0 is not owned";
    EXPECT_TRUE(menu_->SlotNewWeaponDic[1]);
    EXPECT_FALSE(menu_->WeaponRedDotDic["C"]) << "level 9 not reached";
    // Leaves 5 coins against a price of 10. UpdateRedDot is not called here, so AddCoin must
    // refresh the dots itself.
    menu_->AddCoin(-45);
    EXPECT_FALSE(menu_->SlotNewWeaponDic[1]) << "spending coins refreshes the dots";
}

// The fraction is cut off, not rounded: 2 of 3 gives 200 / 3 = 66. A total of 0 gives 0 and never
// reaches a division.
TEST(EnemyRemainTest, PercentIsIntegerDivisionOfRemainingOverTotal) {
    for (auto [remaining, total, percent] :
         std::vector<std::tuple<int, int, int>>{{3, 10, 30}, {2, 3, 66}, {10, 10, 100}, {0, 7, 0}, {0, 0, 0}})
        EXPECT_EQ(GroupEnemyRemainHandler::Percent(remaining, total), percent) << remaining << "/" << total;
}

// At time 12, a power-up begun at 10 that lasts 8 has 6 of its 8 seconds left, so the fill is
// 0.75. Long after the end it stays at 0 and does not go negative, and a duration of 0 gives 0
// without dividing.
TEST(BattleHUDTest, PowerUpFillIsTheShareOfTimeLeft) {
    EXPECT_FLOAT_EQ(BattleHUDPanel::RemainingFill(10.f, 10.f, 8.f), 1.f);
    EXPECT_FLOAT_EQ(BattleHUDPanel::RemainingFill(12.f, 10.f, 8.f), 0.75f);
    EXPECT_FLOAT_EQ(BattleHUDPanel::RemainingFill(30.f, 10.f, 8.f), 0.f);
    EXPECT_FLOAT_EQ(BattleHUDPanel::RemainingFill(10.f, 10.f, 0.f), 0.f);
}

TEST(BtnWeaponSlotTest, UnmetConditionsAreWrappedInTheWarningColour) {
    EXPECT_EQ(BtnWeaponSlot::Colored("LV.5", false), "<color=#FF8170FF>LV.5</color>");
    EXPECT_EQ(BtnWeaponSlot::Colored("200", true), "200");
}

TEST_F(GameMenuRewardsTest, TheWheelAfterAWinStartsFromEveryKillCoinOfTheRunAndLeadsHome) {
    // Install hands back a reference to the installed wheel, which lets the test read it while the
    // port owns it.
    OpenedWheel& wheel = FlowPorts::Get().Install(std::make_unique<OpenedWheel>());
    StaticDatas::SubLevelCount = 0;
    for (int level = 0; level < 2; ++level) {  // two won levels in one run
        menu_->Play();
        // The first level pays a normal kill and the second a head kill, so the wheel's 20 coins
        // show that both kinds and both levels are counted.
        menu_->AddLevelCacheCoin(10, level == 1);
        menu_->AddLevelCacheDiamond(1);
        menu_->ToWin();
    }
    ASSERT_EQ(menu_->state, GameState::LevelUp);
    menu_->OnClickBtnSpinWheel();
    EXPECT_EQ(wheel.baseCoins, 20);
    EXPECT_EQ(wheel.baseDiamonds, 2);
    // Stops the test here if no callback was passed, since the next line calls it.
    ASSERT_TRUE(wheel.close);
    wheel.close();
    eng().RunSeconds(0.6);
    EXPECT_EQ(menu_->state, GameState::Ready) << "closing the wheel returns to the menu";
}
