// The celebration of an unlock, an upgrade or a level won: sparks burst from a point and fade,
// the fanfare waits for a purchase's chime, a burst at the screen's edge is moved in so no spark
// leaves the screen, and a paused game holds it still; the win panel's takings count up.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "common/EventSounds.h"
#include "common/PlayerState.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/RecordingAudioBackend.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/RecordShowHandler.h"
#include "ui/widgets/Celebration.h"
#include "ui/widgets/CounterRoll.h"

using namespace engine;

namespace {
// Builds a small scene around one Celebration: a canvas, a panel, and a burst holding eight hidden
// sparks. Tests start it with Play or PlayAt, advance it with Frames, and measure it through
// Spread.
class CelebrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Exactly half the canvas's reference size of 1080 by 1920 in both directions, so one
        // reference unit is half a screen pixel and the pixel bounds in the tests follow from
        // that.
        Screen::SetSize(540, 960);
        ui_ = InstallUi(eng());
        ui_->feedFromInput = false;
        auto* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        panel_ = Rect(canvas->transform(), "Panel", {1000, 1500})->transform();
        burst_ = Rect(panel_, "Burst", {100, 100});
        for (int i = 0; i < 8; ++i) {
            auto* spark = Rect(burst_->transform(), "Spark", {40, 40});
            // Sparks are decoration and must not catch clicks meant for what lies under them.
            spark->gameObject()->AddComponent<Image>()->raycastTarget = false;
            // Hidden from the start, which is what lets Spread report -1 before the first Play.
            spark->gameObject()->SetActive(false);
        }
        party_ = panel_->gameObject()->AddComponent<Celebration>();
        party_->Burst = Ref<RectTransform>(burst_);
        // Six frames must fall inside this delay and 24 beyond it for the fanfare checks to hold.
        party_->soundDelay = 0.25f;
        Frames(1);
    }
    void TearDown() override {
        // The UI system is taken out while the engine is still up, before the base fixture tears
        // it down.
        eng().RemoveSystem(ui_.get());
        EngineFixture::TearDown();
    }
    RectTransform* Rect(Transform* parent, const char* name, Vector2 size) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    // The farthest a shown spark is from the burst's centre, in screen pixels; -1 when none shows.
    float Spread() const {
        // Starts below zero so that no visible spark (-1) differs from all sparks sitting on the
        // centre (0).
        float far = -1.f;
        const Vector3 centre = burst_->transform()->position();
        for (int i = 0; i < burst_->transform()->childCount(); ++i) {
            Transform* s = burst_->transform()->GetChild(i);
            if (s->gameObject()->activeSelf()) far = std::max(far, glm::length(s->position() - centre));
        }
        return far;
    }

    std::unique_ptr<UiSystem> ui_;
    Transform* panel_ = nullptr;
    RectTransform* burst_ = nullptr;
    Celebration* party_ = nullptr;
};
}  // namespace

TEST_F(CelebrationTest, SparksBurstOutAndGoTheFanfareAfterThePurchaseChime) {
    // Becomes the current audio backend for the length of this test and uninstalls itself when it
    // goes out of scope.
    RecordingAudioBackend heard;
    const std::string fanfare(EventSounds::Celebration);
    EXPECT_EQ(Spread(), -1.f) << "hidden until something is celebrated";
    party_->Play();
    // Play shows the sparks at once, before any frame has run, all on the burst's centre.
    EXPECT_NEAR(Spread(), 0.f, 1e-3f) << "from one point";
    Frames(6);
    EXPECT_EQ(heard.Count(fanfare), 0) << "the chime is heard first";
    const float early = Spread();
    Frames(18);
    EXPECT_EQ(heard.Count(fanfare), 1);
    // 260 reference pixels at the half scale of a 540 px screen, the nearest spark at 65 % of it.
    EXPECT_GT(Spread(), early);
    // The nearest spark reaches 65 % of 130 px, or 84.5; half of that, about 42, is a loose floor
    // for a burst still under way after 24 frames.
    EXPECT_GT(Spread(), 0.5f * 0.65f * 130.f);
    // 130 px is the full reach, with one pixel allowed for rounding.
    EXPECT_LE(Spread(), 130.f + 1.f);
    Frames(30);
    EXPECT_FALSE(party_->playing());
    EXPECT_EQ(Spread(), -1.f) << "the sparks hide again";
    // Still one: the end of the burst does not sound it again.
    EXPECT_EQ(heard.Count(fanfare), 1);
}

TEST_F(CelebrationTest, ABurstAtTheScreensEdgeIsMovedInTheCardSwellsAndAPauseHoldsIt) {
    // Installed for this test alone and removed at its end.
    const auto tweens = TweenSystem::Install(eng());
    auto* card = GameObject::Create("Card", panel_)->AddComponent<RectTransform>();
    card->transform()->setPosition({535, 480, 0});  // at the right edge of the 540 px screen
    party_->PlayAt(*card->transform());
    const float x = burst_->transform()->position().x;
    // Centred on the card, the burst would reach 535 + 130 = 665, so its centre has to move left
    // to 410 or less.
    EXPECT_LE(x + 130.f, 540.f) << "every spark stays on the screen";
    // A loose bound below 410; it catches a burst thrown back to the middle of the screen at 270.
    EXPECT_GT(x, 300.f) << "moved in no further than it needs";
    Frames(8);
    EXPECT_GT(card->transform()->localScale().x, 1.05f) << "the card bought swells";
    Frames(20);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.f) << "and settles at its size";
    party_->Play();
    // Far enough for the sparks to be in flight, so a frozen spread is a real distance and not -1.
    Frames(10);
    const float spread = Spread();
    Time::setTimeScale(0.f);
    // Frames go on running at time scale 0; only scaled time stands still.
    Frames(10);
    EXPECT_FLOAT_EQ(Spread(), spread) << "nothing moves while the game is paused";
    // The scale is global, so it is put back before anything else runs.
    Time::setTimeScale(1.f);
    eng().RemoveSystem(tweens.get());
}

// Opens the same panel three times in a row. The order of the openings matters, because whether
// the number rolls depends on what the previous opening showed.
TEST_F(EngineFixture, TheWinRecordCountsUpFromNothingWhenANewRecordShows) {
    PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
    auto* menu = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    menu->player.LevelCacheNormalKillCoin = 120;
    GameObject* panel = GameObject::Create("Record");
    // Kept off while it is put together, so its first showing happens in the loop, with the text
    // and its roll already in place.
    panel->SetActive(false);
    auto* record = panel->AddComponent<RecordShowHandler>();
    auto* kills = GameObject::Create("Kills", panel->transform())->AddComponent<Text>();
    kills->gameObject()->AddComponent<CounterRoll>()->duration = 0.5f;
    record->TextNormalKillCoinCount = Ref<Text>(kills);
    struct Opening {
        int kills;
        bool rolls;
        const char* what;
    };
    // The first 120 is new and rolls, the repeated 120 is already known and stays, and 200 differs
    // from it and rolls again.
    const Opening openings[] = {{120, true, "a level won"},
                                {120, false, "the same win, back after a reward pop-up"},
                                {200, true, "the next level won"}};
    for (const Opening& o : openings) {
        // Set before the panel is shown, since showing it is what picks up the number.
        menu->player.LevelCacheNormalKillCoin = o.kills;
        panel->SetActive(true);
        Frames(1);
        if (o.rolls)
            EXPECT_LT(std::stoi(kills->text), o.kills) << o.what << ": it rolls, it does not jump";
        else
            EXPECT_EQ(kills->text, std::to_string(o.kills)) << o.what << ": it stays put";
        // Longer than the half-second roll, so the final number must stand by now.
        Frames(40);
        EXPECT_EQ(kills->text, std::to_string(o.kills)) << o.what;
        // Hidden again so that the next turn counts as a new opening.
        panel->SetActive(false);
    }
}
