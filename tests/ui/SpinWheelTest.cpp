/*
 * Exercises the prize wheel from opening to payout, using a scripted video player in place of real
 * ads. The fixture builds a panel with eight slots, and opening it makes the wheel request a
 * video, whose callbacks are parked in `pending` so that a test decides when the reward arrives or
 * fails. Firing the reward starts the spin, simulated time carries it to its stop, and the wheel
 * then exposes the chosen slot, its text and its lights. Payouts leave the wheel as events, which
 * the fixture's listeners collect in `paid`. The listeners, video player and timer host are static
 * registrations, so set-up and tear-down must stay in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/flow/MenuAds.h"
#include "ui/flow/SpinWheel.h"
#include "ui/flow/SpinWheelSimple.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it is there to give TimerDelay a component to run on while a test
// lasts.
class TimerHost : public Component {
    PM_COMPONENT(TimerHost)
};

// Log of what the reward events carried, in order of arrival. A test that pays several times
// assigns `{}` to it between payouts, otherwise the entries add up.
struct Paid {
    std::vector<int> coins, diamonds;
    std::vector<std::string> superFires;
    int flights = 0;
};

// Tests drive the wheel through its public members and read the effects back from the fixture:
// `tags` for video requests, `paid` for rewards, `closed` for the close action.
class SpinWheelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the slot and the duration drawn by a spin repeat from run to run.
        Random::InitState(5);
        // Nothing is played here: a request just leaves its tag and callbacks behind, and the
        // wheel waits until the test calls one of them.
        MenuAds::SetVideoPlayer([this](const std::string& tag, MenuAds::Callback reward,
                                       MenuAds::Callback end, MenuAds::Callback fail) {
            tags.push_back(tag);
            // A later request replaces the callbacks of an earlier one, so `pending` belongs to
            // the last tag in `tags`.
            pending = {std::move(reward), std::move(end), std::move(fail)};
        });
        EventDispatcher::AddEventListener(Texts::EventSpinRewardCoin, this, &SpinWheelTest::OnCoin);
        EventDispatcher::AddEventListener(Texts::EventSpinRewardDiamond, this, &SpinWheelTest::OnDiamond);
        EventDispatcher::AddEventListener(Texts::EventSpinRewardSuperFire, this, &SpinWheelTest::OnSuperFire);
        EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds, this, &SpinWheelTest::OnFlight);

        GameObject* host = GameObject::Create("Timers");
        TimerDelay::SetHost(host->AddComponent<TimerHost>());
        panel = GameObject::Create("SpinWheelPanel");
        // The panel stays inactive while it is built, so the wheel's references below are all set
        // before Open activates it for the first time.
        panel->SetActive(false);
        GameObject* ring = GameObject::Create("Chunks", panel->transform());
        // Eight slots give 45 degrees a slot, the figure the angle checks further down rely on.
        for (int i = 0; i < 8; ++i) {
            GameObject* chunk = GameObject::Create("Chunk" + std::to_string(i), ring->transform());
            auto* slice = chunk->AddComponent<ChunkSlice>();
            // The slot's icon sits towards the rim, as in the game's wheel.
            GameObject* label = GameObject::Create("Label", chunk->transform());
            // The offset from the hub matters to SlotUnderThePointer: labels placed at the hub
            // would all have the same height at any wheel angle.
            label->transform()->setLocalPosition({0, 210, 0});
            slice->upright.emplace_back(label->transform());
            for (int j = 0; j < 3; ++j) {
                auto* point = GameObject::Create("Point", chunk->transform())->AddComponent<PointCollider>();
                // Gives -15, 0 and 15 degrees. With slots 45 degrees apart, the step from one
                // slot's last point to the next slot's first is 15 degrees too, so 24 points are
                // spread evenly round the rim.
                point->angleOffset = -15.f + 15.f * static_cast<float>(j);
                slice->pointCollider.emplace_back(point);
            }
        }
        back = GameObject::Create("BtnBack", panel->transform());
        hint = GameObject::Create("Hint", panel->transform());
        spinButton = GameObject::Create("BtnSpin", panel->transform())->AddComponent<Button>();
        result = GameObject::Create("TextResult", panel->transform())->AddComponent<Text>();
        wheel = panel->AddComponent<SpinWheel>();
        wheel->Hint = Ref<GameObject>(hint);
        wheel->BtnSpin = Ref<Button>(spinButton);
        wheel->TextResult = Ref<Text>(result);
        wheel->chunksParent = Ref<Transform>(ring->transform());
        wheel->BtnBack = Ref<GameObject>(back);
    }
    // Undoes the static registrations before the engine is torn down. The listeners and the video
    // lambda hold `this`, which is gone after the test, so one left behind would call into a
    // destroyed fixture.
    void TearDown() override {
        // A removal names the same event, object and method as its registration in SetUp; a
        // listener added there needs its counterpart here.
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardCoin, this, &SpinWheelTest::OnCoin);
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardDiamond, this, &SpinWheelTest::OnDiamond);
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardSuperFire, this,
                                             &SpinWheelTest::OnSuperFire);
        EventDispatcher::RemoveEventListener(Texts::EventSpawnUIDiamonds, this, &SpinWheelTest::OnFlight);
        MenuAds::SetVideoPlayer(nullptr);
        TimerDelay::SetHost(nullptr);
        EngineFixture::TearDown();
    }
    void OnCoin(int n) { paid.coins.push_back(n); }
    void OnDiamond(int n) { paid.diamonds.push_back(n); }
    void OnSuperFire(std::string id) { paid.superFires.push_back(id); }
    void OnFlight(EasyDiamondParameter) { ++paid.flights; }

    // Init comes before activation so that the origin and the base amounts are in place when the
    // wheel wakes up and picks its video tag. After the one frame, the request can be found in
    // `tags` and `pending`. Reopening needs the panel hidden first, since activating an active
    // panel changes nothing.
    void Open(SpinOrigin origin, int baseCoin = 0, int baseDiamond = 0) {
        wheel->Init(baseCoin, baseDiamond, nullptr, origin);
        panel->SetActive(true);
        Frames(1);
    }

    GameObject* panel = nullptr;
    GameObject* back = nullptr;
    GameObject* hint = nullptr;
    Button* spinButton = nullptr;
    Text* result = nullptr;
    SpinWheel* wheel = nullptr;
    std::vector<std::string> tags;
    // Callbacks of the latest video request. Calling OnReward stands for a video watched to its
    // reward, OnFail for one that could not be shown.
    struct {
        MenuAds::Callback OnReward, OnEnd, OnFail;
    } pending;
    Paid paid;
    bool closed = false;
};

// Two origins lead to two different tags, and neither a request nor a failed video may set the
// wheel turning.
TEST_F(SpinWheelTest, OpeningAsksForTheVideoOfItsOrigin) {
    Open(SpinOrigin::LevelWin);
    EXPECT_EQ(tags, std::vector<std::string>{"VideoStartSpin"});
    EXPECT_FALSE(wheel->spinning) << "no spin before the video rewards";
    wheel->OnClickStartSpin();
    EXPECT_EQ(tags.size(), 2u) << "the spin button asks again while idle";

    panel->SetActive(false);
    Open(SpinOrigin::CollectionDiamond);
    EXPECT_EQ(tags.back(), "VideoCollectionDiamondStartSpin");
    // A failure leaves the wheel idle, so the player gets no free spin from a video that did not
    // play.
    pending.OnFail();
    EXPECT_FALSE(wheel->spinning);
}

TEST_F(SpinWheelTest, SpinStopsWithTheChosenSlotUnderThePointer) {
    std::set<int> chosen;
    for (float startAngle : {0.f, 17.f, 200.f, 359.f}) {
        // The start angle is set ahead of Open, so the spin has to land correctly from any rest
        // position, including 17 degrees, which lies on no slot centre, and 359, just short of a
        // full turn.
        wheel->chunksParent->setLocalEulerAngles({0, 0, startAngle});
        Open(SpinOrigin::LevelWin);
        pending.OnReward();
        ASSERT_TRUE(wheel->spinning);
        EXPECT_FALSE(back->activeSelf()) << "the back button hides during the spin";
        // The duration is drawn from a half-open range: the minimum can occur, the maximum cannot.
        EXPECT_GE(wheel->randomTime, wheel->setup.spinDurationMin);
        EXPECT_LT(wheel->randomTime, wheel->setup.spinDurationMax);
        wheel->OnClickStartSpin();
        // One tag is the request made on opening; the list is emptied at the end of each round, so
        // the count starts afresh.
        EXPECT_EQ(tags.size(), 1u) << "a request during a spin is ignored";
        // The extra 0.1 s steps safely past the stop, so frame rounding cannot leave the wheel
        // still turning at the check.
        eng().RunSeconds(static_cast<float>(wheel->randomTime) + 0.1f);
        EXPECT_FALSE(wheel->spinning);
        // Slot k is under the pointer when the wheel stands at k times 45 degrees, so slot 3 is
        // expected at 135.
        const float expected = static_cast<float>(wheel->SelectedReward()) * 45.f;
        // The remainder folds the difference into -180 to 180, so whole turns do not count. A
        // wheel at 359.995 with slot 0 chosen is off by 0.005, not by nearly 360.
        const float off = std::fabs(std::remainder(wheel->WheelAngle() - expected, 360.f));
        EXPECT_LT(off, 0.01f) << "start " << startAngle << " slot " << wheel->SelectedReward();
        EXPECT_FALSE(back->activeSelf());
        // Together with the 0.1 s above this makes 1.9 s after the stop, just past the 1.8 s delay
        // of the back button.
        eng().RunSeconds(1.8f);
        EXPECT_TRUE(back->activeSelf()) << "the back button returns 1.8 s after the stop";
        chosen.insert(wheel->SelectedReward());
        panel->SetActive(false);
        tags.clear();
    }
    // Guards the angle check against a wheel that picks one fixed slot, which would pass every
    // round above.
    EXPECT_GE(chosen.size(), 2u);
}

TEST_F(SpinWheelTest, FromOneSeedTheWheelStopsOnTheSameSlotWhateverElseDraws) {
    // What the battle, the panels' effects and the wheel's own idle lights draw from the engine's
    // random source between the seed and the spin (none, a few numbers, a second of idling)
    // leaves the result alone: scripts and replays that seed a spin keep their slot.
    std::set<int> slots;
    for (const std::uint64_t seed : {3u, 7u, 22u}) {
        // Pairs of slot and duration. As a set drops duplicates, a size of 1 means all three
        // rounds agreed on both values.
        std::set<std::pair<int, int>> results;
        for (const int drawnBetween : {0, 3, 17}) {
            // Reseeding in every round gives the three rounds the same starting point; they differ
            // just in how much is drawn afterwards.
            Random::InitState(seed);
            // The values are thrown away; the calls serve to move the shared random source on by
            // 0, 3 or 17 draws.
            for (int i = 0; i < drawnBetween; ++i) Random::value();
            Open(SpinOrigin::LevelWin);
            Frames(drawnBetween * 4);  // the idle lights draw while the wheel waits
            pending.OnReward();
            ASSERT_TRUE(wheel->spinning);
            results.insert({wheel->SelectedReward(), wheel->randomTime});
            // The 2 s on top cover the 1.8 s wait for the back button, so no timer of this round
            // is left running into the next one.
            eng().RunSeconds(static_cast<float>(wheel->randomTime) + 2.f);
            panel->SetActive(false);
            tags.clear();
        }
        EXPECT_EQ(results.size(), 1u) << "seed " << seed;
        slots.insert(results.begin()->first);
    }
    // Without this, a wheel that ignored the seed altogether would satisfy the equality check
    // above.
    EXPECT_GE(slots.size(), 2u) << "different seeds still give different slots";
}

// The slot whose icon is nearest the pointer, which stands straight above the hub.
int SlotUnderThePointer(const SpinWheel& wheel) {
    // Stays -1 when the wheel has no slices, which matches no valid slot index.
    int best = -1;
    float highest = -1e9f;
    for (ChunkSlice* slice : wheel.Slices()) {
        // Height is measured from the hub, so the position of the panel itself does not matter.
        // The label straight above the hub is the highest, which finds the slot from geometry
        // alone, independently of SelectedReward.
        const float y = slice->upright[0]->position().y - wheel.chunksParent->position().y;
        if (y > highest) {
            highest = y;
            best = slice->myIndex;
        }
    }
    return best;
}

// Largest tilt of a slot label in degrees, whichever way it leans. Angles are folded round the
// full turn first, so 359.995 counts as 0.005 and stays within the 0.01 the tests allow.
float UprightError(const SpinWheel& wheel) {
    float worst = 0.f;
    for (ChunkSlice* slice : wheel.Slices())
        worst = std::max(worst, std::fabs(std::remainder(slice->upright[0]->eulerAngles().z, 360.f)));
    return worst;
}

TEST_F(SpinWheelTest, TheSlotUnderThePointerIsLitPaidAndAnnouncedWithItsLabelUpright) {
    Open(SpinOrigin::LevelWin, 56, 19);
    EXPECT_TRUE(hint->activeSelf()) << "idle, the hint asks for a video";
    EXPECT_FALSE(result->gameObject()->activeSelf());
    EXPECT_LT(UprightError(*wheel), 0.01f);
    pending.OnReward();
    ASSERT_TRUE(wheel->spinning);
    // Far enough into the spin for the wheel to have turned, so upright labels here mean they are
    // being turned back against the wheel.
    eng().RunSeconds(0.7f);
    EXPECT_FALSE(hint->activeSelf()) << "no hint while the wheel turns";
    EXPECT_FALSE(spinButton->interactable) << "SPIN is not lit while the wheel turns";
    EXPECT_FALSE(result->gameObject()->activeSelf());
    EXPECT_LT(UprightError(*wheel), 0.01f) << "labels stay upright as the wheel turns";
    // A whole spin duration on top of the 0.7 s already run, which ends about 0.7 s after the
    // stop, while the result is on display.
    eng().RunSeconds(static_cast<float>(wheel->randomTime));
    ASSERT_FALSE(wheel->spinning);
    const int slot = wheel->SelectedReward();
    // Compares the slot seen at the top with the slot the wheel reports; the two could differ if
    // the layout and the stop angle disagreed on direction.
    EXPECT_EQ(SlotUnderThePointer(*wheel), slot);
    EXPECT_TRUE(wheel->Slices()[static_cast<std::size_t>(slot)]->highlighted());
    EXPECT_LT(UprightError(*wheel), 0.01f);
    EXPECT_TRUE(spinButton->interactable);
    EXPECT_FALSE(hint->activeSelf());
    ASSERT_TRUE(result->gameObject()->activeSelf()) << "the result is announced";
    EXPECT_EQ(result->text, wheel->ResultText());
}

// Texts are checked without a spin: slot 0 is overwritten with each kind in turn and selected by
// hand.
TEST_F(SpinWheelTest, TheResultSaysWhatEachSlotKindPays) {
    struct Case {
        RewardType type;
        int quantity, baseCoin, baseDiamond;
        std::string text;
    };
    // Fixed kinds ignore the bases, ratio kinds multiply them. DiamondRatio takes the coin base
    // although it pays diamonds: 2 x 56 = 112. BonusRatio multiplies both: 3 x 56 = 168 coins and
    // 3 x 19 = 57 diamonds. With both bases at 0 there is nothing to announce but the fallback
    // text.
    const Case cases[] = {
        {RewardType::Diamond, 20, 56, 19, "YOU WON 20 DIAMONDS!"},
        {RewardType::Coin, 300, 56, 19, "YOU WON 300 COINS!"},
        {RewardType::SuperFire, 1, 56, 19, "YOU WON A SUPER FIRE!"},
        {RewardType::DiamondRatio, 2, 56, 19, "YOU WON 112 DIAMONDS!"},
        {RewardType::BonusRatio, 3, 56, 19, "YOU WON 168 COINS + 57 DIAMONDS!"},
        {RewardType::BonusRatio, 2, 0, 0, "NOTHING TO MULTIPLY THIS TIME"},
    };
    Open(SpinOrigin::LevelWin);
    ASSERT_FALSE(wheel->setup.rewarItem.empty());
    for (const Case& c : cases) {
        wheel->setup.rewarItem[0] = RewardItem{"", c.quantity, c.type, "SF_02"};
        // Init is called again to hand over the bases of this case; the selection is made after
        // it, and the text is read last.
        wheel->Init(c.baseCoin, c.baseDiamond, nullptr, SpinOrigin::LevelWin);
        wheel->SetSelectReward(0);
        EXPECT_EQ(wheel->ResultText(), c.text);
    }
}

TEST_F(SpinWheelTest, SlotWedgesOpenTowardsTheRimAndThePointerPointsAtTheWheel) {
    // Rows run from the top of a sprite: a slot's wedge is drawn with its content, which points
    // from the hub up to the rim; drawn the other way round, each wedge covered the opposite slot.
    const auto alpha = [](const std::string& path, float u, float v) {
        const auto sprite = Resources::Load<Sprite>(path);
        // An image that fails to load gives -1, which fails both the "above 200" and the "equals
        // 0" checks, so a missing file cannot pass unnoticed.
        if (!sprite) return -1;
        const Texture2D& t = *sprite->texture();
        // Scaling by width - 1 keeps u = 1 on the last column instead of one past it; the row is
        // treated likewise.
        const int x = static_cast<int>(u * static_cast<float>(t.width() - 1));
        const int y = static_cast<int>(v * static_cast<float>(t.height() - 1));
        // Pixels are four bytes each, row after row, with alpha as the fourth. In an image 100
        // wide, x = 50 and y = 10 read byte (10 x 100 + 50) x 4 + 3 = 4203.
        return static_cast<int>(t.pixels()[static_cast<std::size_t>((y * t.width() + x) * 4 + 3)]);
    };
    Open(SpinOrigin::LevelWin);
    // A copy, so adding the two plain wedges does not lengthen the wheel's own list of skins.
    std::vector<std::string> wedges = wheel->chunkAllSp;
    wedges.push_back("UIAssets/Wheel/chunk_normal");
    wedges.push_back("UIAssets/Wheel/chunk_lit");
    for (const std::string& w : wedges) {
        EXPECT_GT(alpha(w, 0.5f, 0.1f), 200) << w << ": the arc is at the top";
        EXPECT_EQ(alpha(w, 0.5f, 0.9f), 0) << w << ": nothing below the hub";
    }
    std::vector<std::string> pointers = wheel->arrowAllSp;
    pointers.push_back("UIAssets/Wheel/pointer");
    for (const std::string& p : pointers) {
        // Sampled left of the centre, at 15 % of the width: the broad end covers that column, the
        // narrow tip does not, which tells the two ends apart.
        EXPECT_GT(alpha(p, 0.15f, 0.1f), 200) << p << ": the broad end is at the top";
        EXPECT_EQ(alpha(p, 0.15f, 0.9f), 0) << p << ": the tip is at the bottom, on the wheel";
    }
}

// Calls RewardPlayer directly and reads `paid` right after it, so the events have to be delivered
// within the call. The panel is never opened here.
TEST_F(SpinWheelTest, EachSlotKindPaysThroughItsEvent) {
    struct Case {
        const char* name;
        RewardItem item;
        int baseCoin, baseDiamond;
        std::vector<int> coins, diamonds;
        std::vector<std::string> superFires;
        int flights;
    };
    // DiamondRatio pays 2 x 120 = 240 diamonds from the coin base and leaves the diamond base of 7
    // unused. BonusRatio pays 3 x 100 coins and 3 x 5 diamonds. There is one flight per currency
    // paid, hence 2 for the bonus, and none for a super fire or an empty payout.
    const Case cases[] = {
        {"diamonds", {"", 20, RewardType::Diamond, ""}, 100, 5, {}, {20}, {}, 1},
        {"coins", {"", 300, RewardType::Coin, ""}, 0, 0, {300}, {}, {}, 1},
        {"super fire", {"", 1, RewardType::SuperFire, "SF_02"}, 0, 0, {}, {}, {"SF_02"}, 0},
        {"diamond ratio uses the coin base", {"", 2, RewardType::DiamondRatio, ""}, 120, 7, {}, {240}, {}, 1},
        {"bonus ratio after a win", {"", 3, RewardType::BonusRatio, ""}, 100, 5, {300}, {15}, {}, 2},
        {"bonus ratio from a collection pays nothing",
         {"", 3, RewardType::BonusRatio, ""},
         0,
         0,
         {},
         {},
         {},
         0},
        {"collection ratio pays nothing",
         {"", 3, RewardType::DiamondCollectionRatio, ""},
         100,
         5,
         {},
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        paid = {};
        // All eight slots get the same item, so the outcome does not depend on which index is
        // selected below.
        wheel->setup.rewarItem.assign(8, c.item);
        wheel->Init(c.baseCoin, c.baseDiamond, nullptr, SpinOrigin::LevelWin);
        wheel->SetSelectReward(3);
        wheel->RewardPlayer();
        EXPECT_EQ(paid.coins, c.coins) << c.name;
        EXPECT_EQ(paid.diamonds, c.diamonds) << c.name;
        EXPECT_EQ(paid.superFires, c.superFires) << c.name;
        EXPECT_EQ(paid.flights, c.flights) << c.name;
    }
}

TEST_F(SpinWheelTest, AtMostFiveTicksSoundAtOnce) {
    Open(SpinOrigin::LevelWin);
    // No time passes inside the loop, so no tick can end and free its player before the limit is
    // reached.
    for (int i = 0; i < SpinWheel::kSoundPlayers; ++i) EXPECT_TRUE(wheel->PlayTick()) << i;
    EXPECT_FALSE(wheel->PlayTick()) << "all five players are busy";
    eng().RunSeconds(0.5f);
    EXPECT_TRUE(wheel->PlayTick()) << "a finished tick frees its player";
}

TEST_F(SpinWheelTest, RimPointsTickAsTheyPassThePointer) {
    Open(SpinOrigin::LevelWin);
    pending.OnReward();
    // Sums lit points over 30 frames, so a point lit for three frames counts three times; the
    // check needs no more than one.
    int lit = 0;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        for (ChunkSlice* s : wheel->Slices())
            for (auto& p : s->pointCollider) lit += p->lit ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "points passing the pointer light up during the spin";
    // Init is repeated on the open panel to supply a close action, which Open leaves null.
    wheel->Init(
        0, 0, [this] { closed = true; }, SpinOrigin::LevelWin);
    eng().RunSeconds(8.f);
    wheel->OnClickBack();
    EXPECT_TRUE(closed) << "the close action runs at once";
    EXPECT_TRUE(panel->activeSelf());
    // 0.6 s clears the 0.5 s delay, within which the panel was still active a line earlier.
    eng().RunSeconds(0.6f);
    EXPECT_FALSE(panel->activeSelf()) << "the panel hides 0.5 s later";
}

TEST_F(SpinWheelTest, ThemeSwitchesTheSkinAndKeepsWhatIsLit) {
    const auto sprite = [](const std::string& path) { return Resources::Load<Sprite>(path); };
    Open(SpinOrigin::LevelWin);
    ASSERT_EQ(wheel->chunkAllSp.size(), 5u) << "five skins ship under Skins/";
    // In `chunkSp` and `pointSp`, entry 0 is the unlit sprite and entry 1 the lit one.
    EXPECT_EQ(wheel->chunkSp[0], wheel->chunkAllSp[static_cast<std::size_t>(wheel->setup.theme)])
        << "creation takes the setup's theme";
    // The fixture's wheel has no images, so they are attached here; otherwise the theme switch
    // would have nothing to repaint that the test could look at.
    auto* rim = GameObject::Create("Rim", panel->transform())->AddComponent<Image>();
    auto* pointer = GameObject::Create("Pointer", panel->transform())->AddComponent<Image>();
    wheel->circleBorderSpRend = Ref<Image>(rim);
    wheel->arrowBgSpRend = Ref<Image>(pointer);
    const auto& slices = wheel->Slices();
    for (ChunkSlice* slice : slices) {
        slice->spRend = Ref<Image>(slice->gameObject()->AddComponent<Image>());
        for (auto& p : slice->pointCollider)
            p->pointSprite = Ref<Image>(p->gameObject()->AddComponent<Image>());
    }
    // One slot and one rim point are lit by hand, so the loop below meets both states whatever the
    // idle pattern is showing.
    slices[3]->SetHighlighted(true, wheel->chunkSp[0], wheel->chunkSp[1]);
    slices[5]->pointCollider[1]->SetLit(true, wheel->pointSp[0], wheel->pointSp[1]);

    // Theme numbers count from 0 while the skin names count from 1, so 2 selects Theme3.
    wheel->SetWheelTheme(2);
    EXPECT_EQ(wheel->chunkSp[0], "Skins/Chunk/Theme3");
    EXPECT_EQ(wheel->pointSp[0], "Skins/Dot/Theme3");
    EXPECT_EQ(rim->sprite(), sprite("Skins/Border/Theme3"));
    EXPECT_EQ(pointer->sprite(), sprite("Skins/BgArrow/Theme3"));
    // The idle pattern lights slots and rim points too: each keeps its state in the new skin.
    for (ChunkSlice* slice : slices) {
        EXPECT_EQ(slice->spRend->sprite(),
                  sprite(slice->highlighted() ? wheel->chunkSp[1] : "Skins/Chunk/Theme3"));
        for (auto& p : slice->pointCollider)
            EXPECT_EQ(p->pointSprite->sprite(), sprite(p->lit ? wheel->pointSp[1] : "Skins/Dot/Theme3"));
    }
    EXPECT_TRUE(slices[3]->highlighted());
    EXPECT_TRUE(slices[5]->pointCollider[1]->lit);

    // With five skins the valid numbers are 0 to 4: 5 is the first beyond the end and -1 the first
    // below the start.
    for (int missing : {5, -1}) {
        wheel->SetWheelTheme(missing);
        EXPECT_EQ(wheel->chunkSp[0], "Skins/Chunk/Theme3") << "no skin " << missing << ": the look stays";
        EXPECT_EQ(rim->sprite(), sprite("Skins/Border/Theme3"));
    }
}

// Builds a second wheel of its own, with bare slots and no buttons, hint or text, next to the
// fixture's panel, which stays closed.
TEST_F(SpinWheelTest, ADisplayOnlyWheelLightsUpButNeverAsksSpinsOrPays) {
    GameObject* holder = GameObject::Create("SpinWheelSimple");
    holder->SetActive(false);
    GameObject* ring = GameObject::Create("Chunks", holder->transform());
    for (int i = 0; i < 8; ++i)
        GameObject::Create("Chunk" + std::to_string(i), ring->transform())->AddComponent<ChunkSlice>();
    auto* simple = holder->AddComponent<SpinWheelSimple>();
    simple->chunksParent = Ref<Transform>(ring->transform());
    holder->SetActive(true);
    Frames(1);
    EXPECT_TRUE(tags.empty()) << "showing it asks for no video";
    // The shared Instance must not point to a display wheel, or code that reaches the wheel
    // through it would get one that does not spin.
    EXPECT_NE(SpinWheel::Instance, simple);
    ASSERT_EQ(simple->Slices().size(), 8u);
    // 360 degrees over the eight slots found under the parent.
    EXPECT_FLOAT_EQ(simple->anglePerItem, 45.f);
    simple->OnClickStartSpin();
    // StartSpin is called directly as well, so the refusal is shown to hold below the button
    // handler too.
    simple->StartSpin();
    EXPECT_TRUE(tags.empty());
    EXPECT_FALSE(simple->spinning);
    // The idle pattern lights every other slot after its first 0.2 s.
    Frames(20);
    int lit = 0;
    for (ChunkSlice* slice : simple->Slices()) lit += slice->highlighted() ? 1 : 0;
    EXPECT_EQ(lit, 4);
    EXPECT_TRUE(paid.coins.empty() && paid.diamonds.empty() && paid.superFires.empty());
}

}  // namespace
