/*
 * Follows the player controller from a finger's drag to a shot, and through weapon changes. Drags
 * become FireAngles, the angles place the crosshair and turn the camera by a share, and whatever
 * lies on the aim line decides the tap and hold inputs that the weapon receives. Switches,
 * upgrades and power-ups arrive as events, with rounds kept per weapon in weaponAmmos. Settings
 * read while a weapon loads, such as its level or the trial choice, have to be set before Player()
 * or before the event that loads it. Aim, camera and view ease towards their goal, so tests run
 * many frames before measuring them.
 */
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <mutex>

#include "PlayerTestSupport.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/WeaponInfo.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AimScript.h"
#include "player/TouchAim.h"

using namespace engine;

namespace {

// Keeps each value raised, in order, so a test can check the exact sequence and would notice a
// repeated event.
struct AimLog {
    std::vector<bool> values;
    void On(bool v) { values.push_back(v); }
};

// A log sink that keeps the text of messages at error level or above. The base class holds its
// mutex around sink_it_, so lines needs no lock of its own while logging.
class ErrorLines : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is only a view into the logger's buffer, so the text is copied before the
        // call returns.
        if (msg.level >= spdlog::level::err) lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

}  // namespace

class PlayerControllerTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Registered before any test creates a player, so the value raised while the first model
        // loads is recorded too.
        EventDispatcher::AddEventListener(Texts::EventOnAim, &aims_, &AimLog::On);
    }
    void TearDown() override {
        // The dispatcher holds the address of a member of this fixture, so the listener has to go
        // before the fixture does.
        EventDispatcher::RemoveEventListener(Texts::EventOnAim, &aims_, &AimLog::On);
        PlayerFixture::TearDown();
    }
    // The model settles in front of the camera within half a second.
    void Settle() { Frames(30); }
    // Gives the game flow a text to write the rounds into. Call it before Player() so that the
    // first count reaches it.
    Text* AmmoCounter() {
        auto* go = GameObject::Create("AmmoText");
        go->AddComponent<RectTransform>();
        auto* text = go->AddComponent<Text>();
        flow_->currentAmmo = text;
        return text;
    }
    AimLog aims_;
};

TEST_F(PlayerControllerTest, DragsTurnIntoAnglesWithinThirtyDegrees) {
    PlayerController* p = Player();
    // A drag across the full width is worth 60 degrees: 100 * 60 / 1080 is about 5.56. Looking up
    // is negative x.
    p->UpdateAim({0, 100});  // 100 px straight up on a 1080 px wide screen
    EXPECT_NEAR(p->FireAngles.x, -100 * 60.f / 1080.f, 1e-4);
    EXPECT_FLOAT_EQ(p->FireAngles.y, 0.f);
    // The sideways part is tiny next to the vertical one, so a nearly straight drag does not
    // drift.
    p->UpdateAim({1, 20});  // loses its horizontal part
    EXPECT_FLOAT_EQ(p->FireAngles.y, 0.f);
    // 54 * 60 / 1080 = 3 degrees.
    p->UpdateAim({54, 0});  // right turns right
    EXPECT_NEAR(p->FireAngles.y, 3.f, 1e-4);
    // Each drag is worth about 22 degrees on both axes, so the limit is reached by the second and
    // the rest must change nothing.
    for (int i = 0; i < 50; ++i) p->UpdateAim({400, 400});
    EXPECT_FLOAT_EQ(p->FireAngles.x, -30.f);
    EXPECT_FLOAT_EQ(p->FireAngles.y, 30.f);
    for (int i = 0; i < 100; ++i) p->UpdateAim({-400, -400});
    EXPECT_FLOAT_EQ(p->FireAngles.x, 30.f);
    EXPECT_FLOAT_EQ(p->FireAngles.y, -30.f);
    EXPECT_FLOAT_EQ(p->FireAngles.z, 0.f);
}

TEST_F(PlayerControllerTest, TheAimAnglesPlaceTheCrosshairAcrossTheView) {
    struct Case {
        Vector3 angles;
        int width, height;
        Vector2 expected;
    };
    // Positive x lowers the crosshair and positive y moves it right, with screen y counted from
    // the bottom. At 1080 x 1920 one degree is 492 / 30 = 16.4 px across and 912 / 30 = 30.4 px up
    // or down.
    const Case cases[] = {
        // 1080 x 1920: 48 px kept clear of each edge, 492 px from the centre at 30 degrees.
        {{0, 0, 0}, 1080, 1920, {540, 960}},
        {{0, 30, 0}, 1080, 1920, {1032, 960}},
        {{30, -30, 0}, 1080, 1920, {48, 48}},
        // Up and down the crosshair reaches the edges of a tall screen too (less the 24 px margin at
        // 540 x 960), so nothing the camera shows at the top of the view is out of reach.
        {{-30, 0, 0}, 540, 960, {270, 960 - 24}},
        {{30, 0, 0}, 540, 960, {270, 24}},
        {{-15, 0, 0}, 540, 960, {270, 480 + 228}},
        // 540 x 960: a 100 px drag (11.1 degrees) moves the crosshair 91 px, not to the edge.
        {{0, 100 * 60.f / 540.f, 0}, 540, 960, {270 + 246 * 100 * 2.f / 540.f, 480}},
        // A wide screen scales by its height (27 px margin); the vertical travel stops there.
        {{-30, 30, 0}, 1920, 1080, {1920 - 27, 1080 - 27}},
    };
    for (const Case& c : cases) {
        const Vector2 at = PlayerController::AimScreenPoint(c.angles, c.width, c.height);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.angles.y << " at " << c.width;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.angles.x << " at " << c.width;
    }
    // Each axis is clamped by itself with the same 48 px margin: -500 becomes 48 and 5000 becomes
    // 1872.
    const Vector2 clamped = PlayerController::ClampToView({-500, 5000}, 1080, 1920);
    EXPECT_FLOAT_EQ(clamped.x, 48.f);
    EXPECT_FLOAT_EQ(clamped.y, 1920.f - 48.f);
}

TEST_F(PlayerControllerTest, CameraFollowsTheAimAndTheShotGoesUnderTheCrosshair) {
    PlayerController* p = Player("1001");
    for (const Vector3 angles :
         {Vector3{0, 0, 0}, Vector3{-10, 20, 0}, Vector3{30, -30, 0}, Vector3{-30, 30, 0}}) {
        SCOPED_TRACE(::testing::Message() << angles.x << ", " << angles.y);
        p->FireAngles = angles;
        // Two seconds let the camera and the aim line come to rest; measured earlier, they would
        // still be on their way.
        Frames(120);
        const Vector3 cam = Quat::ToEuler(camera_->transform()->localRotation());
        // Euler angles may come back as 350 instead of -10; DeltaAngle from 0 brings them into the
        // signed range.
        EXPECT_NEAR(Mathf::DeltaAngle(0, cam.x), angles.x * PlayerController::kCameraFollow, 0.05f);
        EXPECT_NEAR(Mathf::DeltaAngle(0, cam.y), angles.y * PlayerController::kCameraFollow, 0.05f);
        // The aim line ends where the crosshair sits: where the angles put it, or at the edge
        // of the view, the whole crosshair on screen.
        const Vector3 end = camera_->WorldToScreenPoint(p->aimPoint);
        const Vector3 cross = p->CrossHairParent->transform()->position();
        EXPECT_NEAR(end.x, cross.x, 3.f);
        EXPECT_NEAR(end.y, cross.y, 3.f);
        // Close to the 30 degree limit the crosshair may be held at the edge of the view, so its
        // exact place is compared only for the smaller angles.
        if (std::fabs(angles.y) < 25.f) {
            const Vector2 want = PlayerController::AimScreenPoint(angles, 1080, 1920);
            EXPECT_NEAR(cross.x, want.x, 3.f);
            EXPECT_NEAR(cross.y, want.y, 3.f);
        }
        std::vector<Graphic*> parts;
        p->CrossHairParent->GetComponentsInChildren(parts);
        ASSERT_FALSE(parts.empty());
        // The centre being on screen is not enough: each graphic's whole rectangle has to lie
        // inside 1080 x 1920.
        for (const Graphic* part : parts) {
            const Rect r = part->rectTransform()->WorldRect();
            EXPECT_GE(r.x, -0.01f) << part->gameObject()->name();
            EXPECT_GE(r.y, -0.01f) << part->gameObject()->name();
            EXPECT_LE(r.x + r.width, 1080.01f) << part->gameObject()->name();
            EXPECT_LE(r.y + r.height, 1920.01f) << part->gameObject()->name();
        }
    }
}

TEST_F(PlayerControllerTest, EveryWeaponKeepsTheTallScreensViewAndAScopeZoomsFromIt) {
    PlayerController* p = Player("1001");
    p->defaultFov = 21.f;
    // 1080 x 1920: 21 degrees across the width is 36.5 degrees from top to bottom.
    const float adapted = PlayerController::AdaptedFov(21.f, 1080, 1920);
    EXPECT_NEAR(adapted, 36.47f, 0.01f);
    Frames(300);
    EXPECT_NEAR(camera_->fieldOfView, adapted, 0.05f);
    // The sniper's model asks for 40 where the others ask for 60: the view narrows by the same
    // ratio of tangents, and comes back with the pistol.
    p->SetupAvatar("1024", true);
    ASSERT_FLOAT_EQ(p->aimScript->defaultFov, 40.f);
    // The view eases to a new angle after a switch, so it gets five seconds to arrive.
    Frames(300);
    // Size on screen follows the tangent of the half angle, not the angle. Here tan(20) / tan(30)
    // is about 0.63, which takes the view from 36.5 to about 23.5 degrees.
    const float tanHalf = std::tan(camera_->fieldOfView * 0.5f * Mathf::Deg2Rad);
    EXPECT_NEAR(tanHalf / std::tan(adapted * 0.5f * Mathf::Deg2Rad),
                std::tan(20.f * Mathf::Deg2Rad) / std::tan(30.f * Mathf::Deg2Rad), 1e-3f);
    p->SetupAvatar("1001", true);
    Frames(300);
    EXPECT_NEAR(camera_->fieldOfView, adapted, 0.05f);
}

TEST_F(PlayerControllerTest, TheGunShowsTheSameThroughANarrowView) {
    // A point of the model projected through its own 60 degree view and through the battle's
    // 36.6 degree view from where the controller holds it: the same screen point.
    const Vector3 at{0.24f, -0.4f, 1.5f};
    // To stay at the same screen point, y / z has to shrink by tan(18.3) / tan(30), about 0.573:
    // -0.4 / 1.5 = -0.267 becomes about -0.153.
    const Vector3 held = PlayerController::HeldPosition(at, 60.f, 36.6f);
    auto screenY = [](const Vector3& v, float fov) {
        return v.y / v.z / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    };
    EXPECT_NEAR(screenY(held, 36.6f), screenY(at, 60.f), 1e-5f);
    EXPECT_NEAR(held.x / held.z / std::tan(18.3f * Mathf::Deg2Rad),
                at.x / at.z / std::tan(30.f * Mathf::Deg2Rad), 1e-5f);
    // With equal views there is nothing to correct, so the point comes back as it was.
    EXPECT_EQ(PlayerController::HeldPosition(at, 60.f, 60.f), at);
}

TEST_F(PlayerControllerTest, AShotLandsOnWhatTheCrosshairCovers) {
    PlayerController* p = Player("1001");
    p->FireAngles = {-8, 24, 0};
    Frames(120);
    // A small body 12 m out exactly under the crosshair, far from where the gun itself points
    // when it is turned by the angles alone.
    const Ray ray = camera_->ScreenPointToRay(PlayerController::AimScreenPoint(p->FireAngles, 1080, 1920));
    HitCounter* target = Target(ray.GetPoint(12.f), {0.3f, 0.3f, 0.3f});
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    Frames(30);
    EXPECT_TRUE(p->isFoundTarget);
    EXPECT_GT(target->hits, 0);
}

TEST_F(PlayerControllerTest, TouchAimFeedsDragsOnlyWhilePlaying) {
    PlayerController* p = Player("1001");
    GameObject::Create("TouchAim")->AddComponent<TouchAim>();
    InputSystem input(eng(), false);
    // Queues an event for the next frame to deliver. The id is the same each time, so the events
    // read as one finger.
    auto pointer = [](InputEvent::Type type, float x, float y) {
        InputEvent e;
        e.type = type;
        e.position = {x, y};
        e.id = 0;
        Input::Enqueue(e);
    };
    pointer(InputEvent::Type::PointerDown, 500, 500);
    Frames(1);
    pointer(InputEvent::Type::PointerMove, 500, 554);
    Frames(1);
    // 54 px up on a 1080 px wide screen is 3 degrees.
    EXPECT_NEAR(p->FireAngles.x, -3.f, 1e-4);
    flow_->state = GameState::Win;  // outside Playing the drag is held where it was
    pointer(InputEvent::Type::PointerMove, 500, 608);
    Frames(1);
    EXPECT_NEAR(p->FireAngles.x, -3.f, 1e-4);
    flow_->state = GameState::Playing;
    Frames(1);  // resumes from the last remembered point: 54 px more
    EXPECT_NEAR(p->FireAngles.x, -6.f, 1e-4);
    pointer(InputEvent::Type::PointerUp, 500, 608);
    Frames(1);
    // With the finger lifted, this move belongs to no drag and must not turn the aim.
    pointer(InputEvent::Type::PointerMove, 500, 700);
    Frames(1);
    EXPECT_NEAR(p->FireAngles.x, -6.f, 1e-4);
}

TEST_F(PlayerControllerTest, AimedFireTapsOnTheFirstFrameOnTargetThenHolds) {
    PlayerController* p = Player("1001");
    ASSERT_TRUE(p->weaponInfo->IsAimFire);
    Settle();
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    Frames(1);  // nothing on the aim line: no fire input at all
    EXPECT_FALSE(Arm()->IsFire);
    EXPECT_FALSE(Arm()->IsHoldFire);
    HitCounter* target = Target({0, 1.6f, 15});
    // The tap comes alone on the first frame on target, and the hold joins it from the second.
    Frames(1);
    EXPECT_TRUE(Arm()->IsFire);
    EXPECT_FALSE(Arm()->IsHoldFire);
    EXPECT_TRUE(p->isFoundTarget);
    Frames(1);
    EXPECT_TRUE(Arm()->IsFire);
    EXPECT_TRUE(Arm()->IsHoldFire);
    Frames(10);
    EXPECT_GT(target->hits, 0);
    // Takes the target away while the trigger stays down, which shows that both inputs depend on
    // the aim line and not just on the press.
    target->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Arm()->IsFire);
    EXPECT_FALSE(Arm()->IsHoldFire);
    EXPECT_FALSE(p->isFoundTarget);
    // Raised on every change and once, false, after the model loaded.
    EXPECT_EQ(aims_.values, (std::vector<bool>{false, true, false}));
    EventDispatcher::TriggerEvent(Texts::EventOnFireUpStay);
    Frames(1);
    EXPECT_FALSE(p->IsFiring);
}

TEST_F(PlayerControllerTest, AutomaticFireAndNonAimedWeaponsHoldWithoutATarget) {
    struct Case {
        const char* weapon;
        bool autoFire;
    };
    // The first weapon holds because automatic fire is on. The other two hold with it off, because
    // they do not wait for a target.
    for (const Case c : {Case{"1001", true}, Case{"1026", false}, Case{"1052", false}}) {
        SCOPED_TRACE(c.weapon);
        PlayerState::Current().IsAUTOFire = c.autoFire;
        PlayerController* p = Player(c.weapon);
        EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
        Frames(1);
        EXPECT_FALSE(Arm()->IsFire);
        EXPECT_TRUE(Arm()->IsHoldFire);
        EXPECT_FALSE(p->isFoundTarget);
        HitCounter* target = Target({0, 1.6f, 12});
        Frames(2);
        EXPECT_TRUE(p->isFoundTarget);
        // Even with a target found, these weapons get the hold alone and never the tap.
        EXPECT_FALSE(Arm()->IsFire);
        Object::DestroyImmediate(target->gameObject());
        Object::DestroyImmediate(p->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, OutsidePlayOrWinTheWeaponGetsNoInput) {
    PlayerController* p = Player("1004");
    Target({0, 1.6f, 12});
    Settle();
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    Frames(2);
    ASSERT_TRUE(Arm()->IsHoldFire);
    for (GameState s : {GameState::Ready, GameState::LevelUp, GameState::Lost}) {
        flow_->state = s;
        // The trigger is still down from before, so an unchanged count shows that the state alone
        // stops the fire.
        const int rounds = Arm()->currentAmmo;
        Frames(20);
        EXPECT_FALSE(Arm()->IsFire);
        EXPECT_FALSE(Arm()->IsHoldFire);
        EXPECT_FALSE(p->isFoundTarget);
        EXPECT_EQ(Arm()->currentAmmo, rounds);
    }
    // A fire event outside play does not even arm the control.
    EventDispatcher::TriggerEvent(Texts::EventOnFireUpStay);
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    EXPECT_FALSE(p->IsFiring);
    flow_->state = GameState::Win;
    // Win accepts fire as Playing does, but the press refused before is not remembered and has to
    // be sent again.
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    Frames(2);
    EXPECT_TRUE(Arm()->IsHoldFire);
}

TEST_F(PlayerControllerTest, RoundsComeBackWhenSwitchingBackUntilARestart) {
    PlayerController* p = Player("1001");
    const int full = GameDataManager::GetWeaponLevelInfo("1001", 0)->Ammo;
    EXPECT_EQ(Arm()->currentAmmo, full);
    Arm()->currentAmmo = 5;
    // Leaving a weapon stores its rounds under its id, here 5 for "1001", and coming back takes
    // them from there.
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1004"));
    EXPECT_EQ(p->weaponInfo->ID, "1004");
    EXPECT_EQ(Arm()->currentAmmo, GameDataManager::GetWeaponLevelInfo("1004", 0)->Ammo);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1001"));
    EXPECT_EQ(Arm()->currentAmmo, 5);
    // A temporary weapon ignores what is cached.
    p->weaponAmmos["1004"] = 3;
    EventDispatcher::TriggerEvent(Texts::EventSwitchTempWeapon, std::string("1004"));
    EXPECT_EQ(Arm()->currentAmmo, GameDataManager::GetWeaponLevelInfo("1004", 0)->Ammo);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1001"));
    Arm()->currentAmmo = 7;
    // Clears the cache and loads the same weapon again, so the 7 rounds are dropped and not
    // stored.
    p->Restart();
    EXPECT_TRUE(p->weaponAmmos.empty());
    EXPECT_EQ(p->weaponInfo->ID, "1001");
    EXPECT_EQ(Arm()->currentAmmo, full);
}

TEST_F(PlayerControllerTest, SameWeaponSwitchKeepsTheModelAndAnUpgradeReloadsIt) {
    PlayerController* p = Player("1001");
    GameObject* model = p->CurrentAvatar.get();
    Arm()->currentAmmo = 4;
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1001"));
    EXPECT_EQ(p->CurrentAvatar.get(), model);
    PlayerState::Current().WeaponLevelDic["1001"] = 3;
    EventDispatcher::TriggerEvent(Texts::EventUpgradeWeapon, std::string("1001"));
    // An upgrade has to load a new model even though the id is the same. The old pointer is only
    // compared, never followed.
    EXPECT_NE(p->CurrentAvatar.get(), model);
    const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo("1001", 3);
    EXPECT_EQ(Arm()->ammo, entry->Ammo);
    EXPECT_FLOAT_EQ(Arm()->currentReloadSpeed, entry->Reload);
    EXPECT_DOUBLE_EQ(p->weaponInfo->Attack, entry->Attack);  // level 1: no growth term
    EXPECT_EQ(Arm()->currentAmmo, 4);                        // the rounds come back from the cache
}

TEST_F(PlayerControllerTest, InfiniteAmmunitionShowsInfinityAndSkipsTheCache) {
    Text* counter = AmmoCounter();
    PlayerController* p = Player("1001");
    Frames(1);
    EXPECT_EQ(counter->text, "12<color=#FFE999FF><size=40>/12</size></color>");
    world_->EnterInfinityAmmo(100);
    // No frame has run since the power-up began, so the counter is written at once.
    EXPECT_EQ(counter->text, "INFINITY");
    EXPECT_EQ(Arm()->ammo, ArmControllerScript::kInfiniteAmmo);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1004"));
    // If the endless count were stored, it would come back as real rounds after the power-up.
    EXPECT_TRUE(p->weaponAmmos.empty());
    EXPECT_EQ(Arm()->currentAmmo, ArmControllerScript::kInfiniteAmmo);
    // The level changes during the power-up, so the exit has to look up the table again instead of
    // restoring the magazine it had before.
    PlayerState::Current().WeaponLevelDic["1004"] = 2;
    // The flag is cleared before the event, so that listeners already see the power-up as over.
    world_->IsInfinityAmmo = false;
    EventDispatcher::TriggerEvent(Texts::EventOnExitInfinityAmmo);
    const int ammo = GameDataManager::GetWeaponLevelInfo("1004", 2)->Ammo;
    EXPECT_EQ(Arm()->ammo, ammo);
    EXPECT_EQ(Arm()->currentAmmo, ammo);
    EXPECT_EQ(counter->text, std::to_string(ammo) + "<color=#FFE999FF><size=40>/" + std::to_string(ammo) +
                                 "</size></color>");
}

TEST_F(PlayerControllerTest, TheOfferedTrialWeaponComesAtItsLastLevel) {
    // Both fields are read while the weapon loads, so they are set before the player exists. The
    // saved level is left alone, yet the last entry of the table applies.
    flow_->IsChooseTrialWeapon = true;
    flow_->ShowingWeaponCanTrialId = "1004";
    PlayerController* p = Player("1004");
    const auto& levels = GameDataManager::WeaponLevelInfos.at("1004");
    EXPECT_EQ(Arm()->ammo, levels.back().Ammo);
    EXPECT_DOUBLE_EQ(p->weaponInfo->Attack, levels.back().Attack);
}

TEST_F(PlayerControllerTest, AttackGrowsWithTheGameLevel) {
    flow_->player.currentLevel = 45;
    PlayerController* p = Player("1001");
    const WeaponInfo& w = *p->weaponInfo;
    // The growth term is twice the game level times LevelAttackGrow: a growth of 0.1 would add 2 *
    // 45 * 0.1 = 9 at level 45.
    EXPECT_DOUBLE_EQ(w.Attack,
                     GameDataManager::GetWeaponLevelInfo("1001", 0)->Attack + 2 * 45 * w.LevelAttackGrow);
    EventDispatcher::TriggerEvent(Texts::EventUpgradeWeapon, std::string("1001"));
    EXPECT_DOUBLE_EQ(p->weaponInfo->Attack, w.Attack);  // the same at the same level
}

TEST_F(PlayerControllerTest, AMissingWeaponFallsBackToTheSlotDefaultWithOneErrorLine) {
    auto sink = std::make_shared<ErrorLines>();
    spdlog::default_logger()->sinks().push_back(sink);
    PlayerController* p = Player("1001");
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("no-such-weapon"));
    auto& sinks = spdlog::default_logger()->sinks();
    // Detached before the first check, because a failing ASSERT leaves the test at once and the
    // sink would stay on the shared logger. The test's own pointer keeps the lines readable.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    EXPECT_EQ(p->weaponInfo->ID, GameDataManager::DefaultWeaponBySlot.at(1));
    ASSERT_NE(p->CurrentAvatar.get(), nullptr);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("no-such-weapon"), std::string::npos);
}

TEST_F(PlayerControllerTest, AmmoTextAndAdaptedFieldOfView) {
    EXPECT_EQ(PlayerController::AmmoText(25, 30), "25<color=#FFE999FF><size=40>/30</size></color>");
    // A count below zero is shown as 0.
    EXPECT_EQ(PlayerController::AmmoText(-3, 30), "0<color=#FFE999FF><size=40>/30</size></color>");
    EXPECT_EQ(PlayerController::AmmoText(999999, 9), "999999<color=#FFE999FF><size=40>/9</size></color>");
    // One million is the first count shown as INFINITY; 999999 is still written out.
    EXPECT_EQ(PlayerController::AmmoText(1000000, 9), "INFINITY");
    EXPECT_FLOAT_EQ(PlayerController::AdaptedFov(46.75f, 1920, 1080), 46.75f);  // wide: unchanged
    EXPECT_FLOAT_EQ(PlayerController::AdaptedFov(46.75f, 1000, 1000), 46.75f);
    const float tall = PlayerController::AdaptedFov(46.75f, 1080, 1920);
    // Only a screen taller than wide is widened, through the tangent of the half angle: 46.75
    // becomes about 75.1 degrees at 1080 x 1920.
    EXPECT_NEAR(tall, 2 * std::atan(1920.f / 1080.f * std::tan(46.75f / 2 * Mathf::Deg2Rad)) * Mathf::Rad2Deg,
                1e-4);
    EXPECT_GT(tall, 70.f);
}
