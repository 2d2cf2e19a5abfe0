// The bot plays through the screen: it taps what is shown, in the order a player
// would, and the balance report reads back what it wrote.
#include <gtest/gtest.h>

#include <map>

#include "battle/GameWorld.h"
#include "battle/PropBase.h"
#include "bot/AutoplayBot.h"
#include "bot/AutoplaySession.h"
#include "bot/BalanceReport.h"
#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// A pickup waiting to be shot; what a hit does is the props' business.
class WaitingPickup final : public PropBase {
    PM_COMPONENT(WaitingPickup)
public:
    // A hit does nothing, so the pickup stays in place for as long as a test needs it.
    void OnTakeDamage(const WeaponInfo&) override {}
};

// A 540x960 screen with the panels the bot looks for; each button counts its clicks.
class AutoplayBotTest : public EngineFixture {
protected:
    // The fixture owns both systems while the engine works with them, so they have to live until
    // TearDown has removed them.
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<UiSystem> ui;
    // Clicks by button name. Reading with [] adds an entry of zero, so empty() means "nothing was
    // tapped" only in a test that has not read a count before.
    std::map<std::string, int> clicks;
    GameObject* canvas = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        input = InstallInput(eng(), false);
        ui = InstallUi(eng());
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("GameMenu");
        canvas->AddComponent<Canvas>();
        // The reference equals the screen size, so one canvas unit is one pixel and the positions
        // below can be compared with the mouse position.
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {540, 960};
        GameObject* menu = Panel("MenuPanel");
        AddButton(menu, "BtnPlay", {0, -300});
        GameObject* lose = Panel("LosePanel");
        AddButton(lose, "BtnContinue", {0, -100});
        AddButton(lose, "BtnRetry", {0, -300});
        // Just the menu is left showing at the start; a test switches panels to put the bot in
        // another part of the game.
        lose->SetActive(false);
        GameObject* hud = Panel("HUDPanel");
        auto* fire = GameObject::Create("FireArea", hud->transform())->AddComponent<RectTransform>();
        // As wide as the screen, so the thumb has room to drag to both sides.
        fire->sizeDelta = {540, 400};
        fire->setAnchoredPosition({0, -250});
        // The enemies bar, empty until a test fills it.
        GameObject* bar = GameObject::Create("GroupEnemyRemain", hud->transform());
        bar->AddComponent<RectTransform>();
        GameObject::Create("Bar", bar->transform())->AddComponent<RectTransform>();
        GameObject* fill = GameObject::Create("Fill", GameObject::FindAny("Bar")->transform());
        fill->AddComponent<RectTransform>();
        // An empty bar tells the bot that no enemies are left to come.
        fill->AddComponent<Image>()->fillAmount = 0.f;
        hud->SetActive(false);
        GameObject* win = Panel("WinPanel");
        AddButton(win, "BtnNext", {0, -100});
        AddButton(win, "BtnSpinWheel", {-150, -300});
        AddButton(win, "BtnHome", {150, -300});
        win->SetActive(false);
        // A pop-up holder that shows nothing until its pop-up opens.
        GameObject* holder = Panel("RewardHolder");
        // The pop-up keeps its local layout and so fills the holder. The holder itself stays
        // active, which lets a test check that an empty one does not count as a window.
        Panel("RewardPopup")->transform()->SetParent(holder->transform(), false);
        GameObject::FindAny("RewardPopup")->SetActive(false);
        // One frame lets the canvas lay itself out before a bot looks for buttons.
        Frames(1);
    }
    void TearDown() override {
        // Both systems leave the engine before they are freed, and before the base class takes the
        // engine down. Freeing them first would leave the engine with dangling pointers.
        eng().RemoveSystem(ui.get());
        eng().RemoveSystem(input.get());
        ui.reset();
        input.reset();
        EngineFixture::TearDown();
    }
    GameObject* Panel(const std::string& name) {
        GameObject* p = GameObject::Create(name, canvas->transform());
        auto* rt = p->AddComponent<RectTransform>();
        // Anchored to the parent's corners with no extra size, so the panel covers its whole
        // parent.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return p;
    }
    void AddButton(GameObject* parent, const std::string& name, Vector2 at) {
        GameObject* b = GameObject::Create(name, parent->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->sizeDelta = {240, 120};
        rt->setAnchoredPosition(at);
        b->AddComponent<Image>();
        // The name is captured by copy because the parameter is a reference that may be gone by
        // the time of the click.
        b->AddComponent<Button>()->onClick.AddListener([this, name] { ++clicks[name]; });
    }
    // The bot thinks before each frame, so the input it sets is handled in that same frame. Its
    // time step is a sixtieth of a second, which turns the frame counts in the tests into seconds.
    void Play(AutoplayBot& bot, int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.Think(1.f / 60.f);
            Frames(1);
        }
    }
};
}  // namespace

TEST_F(AutoplayBotTest, TapsPlayOnceAndWaitsForTheScreenToChange) {
    AutoplayBot bot(BotSkill::Preset("default"), 1);
    Play(bot, 10);
    EXPECT_EQ(clicks["BtnPlay"], 1) << "a second tap waits for the panels to settle";
    // 25 frames in all, about 0.42 s: past the wait of a third of a second, but too soon for a
    // third tap.
    Play(bot, 15);
    EXPECT_EQ(clicks["BtnPlay"], 2) << "a menu that stays up is tapped again, a third of a second later";
}

TEST_F(AutoplayBotTest, AfterALossContinuesByVideoOrRetriesAsItsSkillSays) {
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("LosePanel")->SetActive(true);
    AutoplayBot keen(BotSkill::Preset("default"), 1);
    Play(keen, 3);
    EXPECT_EQ(clicks["BtnContinue"], 1);
    EXPECT_EQ(keen.continuesTaken(), 0) << "counted once the battle is back";
    // 28 frames in all, long enough for another tap. The button here only counts, so the lose
    // panel stays up as if the video had brought nothing, and the bot turns to retrying.
    Play(keen, 25);
    EXPECT_EQ(clicks["BtnContinue"], 1) << "a continue that left the lose panel up is not asked again";
    EXPECT_EQ(clicks["BtnRetry"], 1);
    // The second bot starts from zero counts on the same open panel.
    clicks.clear();

    BotSkill noVideos = BotSkill::Preset("default");
    noVideos.useContinue = false;
    AutoplayBot careful(noVideos, 1);
    Play(careful, 3);
    EXPECT_EQ(clicks["BtnRetry"], 1);
    EXPECT_EQ(clicks["BtnContinue"], 0);
    // A retry is counted as soon as it is tapped, whereas a continue has to wait for the battle.
    EXPECT_EQ(careful.retriesTaken(), 1);
}

TEST_F(AutoplayBotTest, InBattleWithNothingToShootOrLookForTheFingerStaysUp) {
    // No enemy left to come (between levels, or all killed), or a window over the battle:
    // a person's thumb rests.
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("HUDPanel")->SetActive(true);
    GameObject* popup = GameObject::FindAny("RewardPopup");
    for (const bool covered : {false, true}) {
        // The covered case has a full bar, so the pop-up is the only thing left to keep the thumb
        // up. In the other case it is the empty bar alone.
        GameObject::FindAny("Fill")->GetComponent<Image>()->fillAmount = covered ? 1.f : 0.f;
        popup->SetActive(covered);
        // A new bot for each case, so no timer or finger state is carried over from the first.
        AutoplayBot bot(BotSkill::Preset("expert"), 1);
        Play(bot, 60);
        EXPECT_FALSE(Input::GetMouseButton(0))
            << (covered ? "a window covers the battle" : "no enemy remains");
    }
    // The pop-up has no button of its own in this test, so there is nothing to tap through it
    // either.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AutoplayBotTest, WithEnemiesLeftAndNoneInSightTheThumbSweepsTheViewToOneSideThenTheOther) {
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("HUDPanel")->SetActive(true);
    // Anything above zero means enemies remain, and none is placed in the scene, so the bot has to
    // search.
    GameObject::FindAny("Fill")->GetComponent<Image>()->fillAmount = 0.4f;
    const BotSkill expert = BotSkill::Preset("expert");
    AutoplayBot bot(expert, 1);
    // Seconds turned into whole frames, rounded down. The checks stand two frames before and two
    // frames after this point, so rounding does not decide them.
    const int delayFrames = static_cast<int>(expert.scanDelay * 60.f);
    Play(bot, delayFrames - 2);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a moment to see that nothing is in sight";
    // Down in the fire area, then dragging sideways. With no crosshair drawn here it stays in the
    // middle, as one held at the edge of the view does: the view has turned as far as it goes.
    Play(bot, 4);
    ASSERT_TRUE(Input::GetMouseButton(0));
    const float start = Input::mousePosition().x;
    Play(bot, 3);
    const float first = Input::mousePosition().x;
    EXPECT_NE(first, start) << "the thumb drags towards a flank";
    // It rests there a moment, then drags the other way.
    Play(bot, static_cast<int>(expert.scanRest * 60.f) + 6);
    EXPECT_TRUE(Input::GetMouseButton(0));
    const float back = Input::mousePosition().x;
    // The product of the two moves is negative only when they point opposite ways, whichever side
    // came first. From 270 to 300 and back to 280 gives -20 * 30 = -600.
    EXPECT_LT((back - first) * (first - start), 0.f) << start << " " << first << " " << back;
    EXPECT_TRUE(clicks.empty());

    // A heart lost with nothing in sight sends the thumb at once.
    GameObject::Create("ImgHPLost", GameObject::FindAny("HUDPanel")->transform())
        ->AddComponent<RectTransform>();
    AutoplayBot hurried(BotSkill::Preset("beginner"), 1);
    // Three frames are 0.05 s, so the usual wait before a search has no time to pass.
    Play(hurried, 3);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(AutoplayBotTest, TheThumbFollowsAPickupWhereItIsDrawnNowWhileTheViewTurns) {
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("HUDPanel")->SetActive(true);
    GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    // From a camera at the origin looking along z, 3 across and 30 ahead is about 5.7 degrees
    // right of the middle.
    GameObject::Create("Balloon")->AddComponent<WaitingPickup>()->transform()->setPosition({3, 0, 30});
    // The field is looked over every quarter of a second; the beginner's thumb comes down about a
    // second after the first look and drags towards the pickup, right of the middle.
    AutoplayBot bot(BotSkill::Preset("beginner"), 1);
    // A look every 15 frames puts one at frame 75, so the bot stops here just after it. The three
    // frames run later end well before the next look, at frame 90.
    Play(bot, 76);
    ASSERT_TRUE(Input::GetMouseButton(0));
    const float right = Input::mousePosition().x;
    // The middle of the screen is at 270, so this asks for a clear drag to the right and not a
    // slight tremor.
    EXPECT_GT(right, 300.f);
    // Just after a look the view turns right past it: the pickup is drawn left of the middle now,
    // and the thumb goes after it there, not after where it was drawn a look ago.
    eye->transform()->setRotation(Quat::Euler(0, 12, 0));
    Play(bot, 3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Only the direction is checked: three frames are too few to ask how far the thumb gets.
    EXPECT_LT(Input::mousePosition().x, right);
}

TEST_F(AutoplayBotTest, AfterAWinASavingPlayerSpinsTheWheelAndOthersPlayOn) {
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("WinPanel")->SetActive(true);
    AutoplayBot saver(BotSkill::Preset("default"), 1);
    Play(saver, 3);
    EXPECT_EQ(clicks["BtnSpinWheel"], 1);
    EXPECT_EQ(clicks["BtnNext"], 0);
    // The buttons only count, so the win panel is still up and the second bot meets the same
    // choice.
    clicks.clear();
    AutoplayBot spender(BotSkill::Preset("beginner"), 1);
    Play(spender, 3);
    EXPECT_EQ(clicks["BtnNext"], 1) << "a player who does not shop goes straight on";
    EXPECT_EQ(clicks["BtnSpinWheel"], 0);
}

TEST_F(AutoplayBotTest, AnOpenPopUpOverTheBattleIsAnsweredBeforeFighting) {
    GameObject::FindAny("MenuPanel")->SetActive(false);
    GameObject::FindAny("HUDPanel")->SetActive(true);
    GameObject* popup = GameObject::FindAny("RewardPopup");
    AddButton(popup, "BtnClose", {0, 0});
    // Added beside the counting listener, so one click both counts and closes the pop-up.
    GameObject::FindAny("BtnClose")->GetComponent<Button>()->onClick.AddListener([popup] {
        popup->SetActive(false);
    });
    AutoplayBot bot(BotSkill::Preset("expert"), 1);
    Play(bot, 5);
    EXPECT_EQ(clicks["BtnClose"], 0) << "the empty holder covers nothing";
    popup->SetActive(true);
    // 40 frames are about 0.67 s, time enough for a second tap if the bot still took the pop-up
    // for open.
    Play(bot, 40);
    EXPECT_EQ(clicks["BtnClose"], 1) << "closed once, and the battle is back";
}

TEST(AutoplaySessionTest, LevelRangesParseOrAreRefused) {
    // A single number stands for a range that starts and ends at that level.
    EXPECT_EQ(AutoplaySession::ParseLevels("3"), std::make_pair(3, 3));
    EXPECT_EQ(AutoplaySession::ParseLevels("1-10"), std::make_pair(1, 10));
    // Levels start at 1, the first may not be above the last, and the whole text must be used up.
    // "2x" and "1-3x" would slip through a parser that stopped after the digits.
    for (const char* bad : {"", "0", "5-2", "1-", "-3", "a-b", "2x", "1-3x"})
        EXPECT_THROW(AutoplaySession::ParseLevels(bad), std::invalid_argument) << bad;
}

TEST(BalanceReportTest, JsonReadsBackAndCsvHasOneRowPerLevel) {
    // This record has nearly all its fields filled, so one that is lost or swapped on the way
    // shows up; the second keeps its defaults apart from the level.
    LevelRecord a;
    a.level = 4;
    a.won = true;
    a.attempts = 2;
    a.gameSeconds = 81.256;
    a.kills = 37;
    a.headShots = 9;
    a.gateHits = 3;
    a.coinsEarned = 140;
    a.diamondsEarned = 10;
    a.continues = 1;
    a.slotWeapons = {"1022", "1001"};
    a.bonusCoins = 300;
    a.coinsSpent = 1170;
    a.diamondsSpent = 200;
    a.bought = {"slot 3 (200 diamonds)", "upgrade 1022 to LV.2 (470 coins)", "unlock 1002 (700 coins)"};
    a.heldDps = 62.94;
    a.enemyHp = 46.25;
    a.nextPrice = 510;
    a.bossSeconds = 40.5;
    a.bossGateHits = 2;
    LevelRecord b;
    b.level = 5;
    const auto back = BalanceReport::FromJson(BalanceReport::ToJson({a, b}, 1.5));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].kills, 37);
    EXPECT_EQ(back[0].slotWeapons, a.slotWeapons);
    EXPECT_EQ(back[0].bought, a.bought);
    EXPECT_EQ(back[0].coinsSpent, 1170);
    EXPECT_EQ(back[0].diamondsSpent, 200);
    EXPECT_EQ(back[0].bonusCoins, 300);
    // Writing rounds, so the values do not come back exact: the time keeps two decimals, 81.256 to
    // 81.26, and the damage rate keeps one, 62.94 to 62.9.
    EXPECT_NEAR(back[0].gameSeconds, 81.26, 1e-9);
    EXPECT_NEAR(back[0].heldDps, 62.9, 1e-9);
    EXPECT_EQ(back[0].nextPrice, 510);
    EXPECT_EQ(back[0].bossGateHits, 2);
    EXPECT_FALSE(back[1].won);
    const std::string csv = BalanceReport::ToCsv({a, b});
    // The line breaks at both ends pin the row as a whole. Weapons are joined by spaces and
    // purchases by semicolons within quotes, so no list adds a column. The enemy health of 46.25
    // is written as 46.3: a half is rounded up.
    EXPECT_NE(csv.find("\n4,1,2,81.26,37,9,3,140,10,1,1022 1001,300,0,1170,200,\"slot 3 (200 diamonds); "
                       "upgrade 1022 to LV.2 (470 coins); unlock 1002 (700 coins)\",62.9,46.3,510,40.5,2\n"),
              std::string::npos)
        << csv;
    // A record with nothing in it still fills its columns: the weapons stay blank and the
    // purchases become an empty pair of quotes.
    EXPECT_NE(csv.find("\n5,0,0,0,0,0,0,0,0,0,,0,0,0,0,\"\",0,0,0,0,0\n"), std::string::npos) << csv;
}

TEST(BotSkillTest, HeadAimComesFromThePresetUnlessItsSettingNamesAnother) {
    using HeadAim = BotSkill::HeadAim;
    struct Case {
        const char* skill;
        const char* headAim;  // empty: not set
        HeadAim expected;
    } cases[] = {
        {"beginner", "", HeadAim::None},   {"default", "", HeadAim::Bosses},
        {"expert", "", HeadAim::All},      {"beginner", "all", HeadAim::All},
        {"expert", "none", HeadAim::None}, {"default", "heads", HeadAim::Bosses},
    };
    for (const Case& c : cases) {
        // Settings are global, so each case starts clean; otherwise the head aim of one case would
        // still hold in a later one that sets none.
        Settings::Clear();
        Settings::Set("bot.skill", c.skill);
        if (*c.headAim) Settings::Set("bot.headAim", c.headAim);
        // A named value beats the preset both ways: "all" raises the beginner and "none" lowers
        // the expert. "heads" leaves the default player at Bosses, just as with no setting.
        EXPECT_EQ(BotSkill::FromSettings().headAim, c.expected) << c.skill << " / '" << c.headAim << "'";
    }
    // Leaves no skill behind for tests that run later.
    Settings::Clear();
    const BotSkill bosses = BotSkill::Preset("default");
    // The argument tells whether the target is a boss, so this preset aims at the head for true
    // only.
    EXPECT_TRUE(bosses.AimsAtHeadOf(true));
    EXPECT_FALSE(bosses.AimsAtHeadOf(false));
}
