/*
 * Holds the trigger through the same events the game uses, steps whole frames, and compares the
 * rounds spent, the hits on a target and the animator's state. Most tests begin with Hold, which
 * leaves the trigger pressed, so one that needs an idle weapon calls Release first. Events only
 * change the input; shots come from the frames run afterwards, which is why counts are taken
 * before Frames and compared after it. Several tests write currentAmmo or lastFired directly to
 * reach a state without firing their way to it.
 */
#include "PlayerTestSupport.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/WeaponInfo.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

using namespace engine;

// The weapon in hand, driven by the player controller over a wall of targets.
class ArmControllerTest : public PlayerFixture {
protected:
    // Returns right after the press, before another frame runs, so the caller can still change
    // ammunition or take baselines before the first shot.
    ArmControllerScript* Hold(const std::string& weapon) {
        Player(weapon);
        // At 30 by 30 m and level with the aim line, the wall gives aimed weapons a target and
        // catches a whole spread.
        wall_ = Target({0, 1.6f, 12}, {30, 30, 0.5f});
        Frames(30);  // drawn and settled
        EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
        return Arm();
    }
    void Release() { EventDispatcher::TriggerEvent(Texts::EventOnFireUpStay); }
    std::string_view State() const { return Arm()->animator()->GetCurrentAnimatorStateInfo(0).name; }
    // Frames until the weapon is reloading, at most `limit`.
    void RunUntilReloading(int limit = 30) {
        // Reaching the limit is not reported, so the caller has to check isReloading itself.
        for (int i = 0; i < limit && !Arm()->isReloading; ++i) Frames(1);
    }
    // Set by Hold and replaced by each further Hold; null in tests that place their own targets.
    HitCounter* wall_ = nullptr;
};

TEST_F(ArmControllerTest, HeldFireKeepsToTheFireRateOverASecond) {
    struct Case {
        const char* weapon;
    };
    for (const Case c : {Case{"1004"}, Case{"1022"}, Case{"1025"}}) {
        SCOPED_TRACE(c.weapon);
        ArmControllerScript* arm = Hold(c.weapon);
        arm->ammo = arm->currentAmmo = 500;  // no reload inside the second
        const int before = arm->shotsFired();
        Frames(60);
        const int shots = arm->shotsFired() - before;
        // A shot whenever more than 1/rate has passed, on 60 frames a second.
        const int frameGap = static_cast<int>(std::floor(60.f / arm->fireRate)) + 1;
        EXPECT_NEAR(shots, 60 / frameGap, 1) << "rate " << arm->fireRate;
        EXPECT_EQ(arm->currentAmmo, 500 - (arm->shotsFired()));
        EXPECT_EQ(wall_->hits, arm->shotsFired());
        Release();
        // The next weapon needs a new player and wall: a player left over would also react to the
        // next fire event, and the old wall would stand where the new one goes.
        Object::DestroyImmediate(player_->gameObject());
        Object::DestroyImmediate(wall_->gameObject());
        Frames(1);
    }
}

TEST_F(ArmControllerTest, AShotgunShotSpendsOneRoundOnAllItsPellets) {
    EventCount doFire(Texts::EventDoFire);
    ArmControllerScript* arm = Hold("1012");
    ASSERT_TRUE(arm->useShotgunSpread);
    const int rounds = arm->currentAmmo;
    // Stops at the first shot, so the counts below belong to one shot however long the weapon
    // takes to respond.
    for (int i = 0; i < 10 && arm->shotsFired() == 0; ++i) Frames(1);
    ASSERT_EQ(arm->shotsFired(), 1);
    EXPECT_EQ(arm->currentAmmo, rounds - 1);
    EXPECT_EQ(doFire.count, 1);
    EXPECT_EQ(wall_->hits, arm->pellets);  // every pellet of the spread lands on the wall
}

TEST_F(ArmControllerTest, PelletsSpreadWithinTheirCone) {
    // Hold is not used here: its wall would stand at the same distance as the small targets and
    // catch the pellets meant to miss.
    Player("1012");
    ArmControllerScript* arm = Arm();
    Frames(30);
    // Narrow targets just off the line: some pellets reach them, some miss.
    HitCounter* centre = Target({0, 1.6f, 12}, {0.3f, 0.3f, 0.3f});
    // Its near edge is 3.5 - 0.3 = 3.2 m to the side, well beyond what the cone covers at this
    // distance.
    HitCounter* far = Target({3.5f, 1.6f, 12}, {0.6f, 0.6f, 0.3f});
    // So many pellets make it practically certain that some hit the centre and some miss it,
    // whatever the random spread.
    arm->pellets = 400;
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    for (int i = 0; i < 5 && arm->shotsFired() == 0; ++i) Frames(1);
    ASSERT_EQ(arm->shotsFired(), 1);
    EXPECT_GT(centre->hits, 0);
    EXPECT_LT(centre->hits, 400);
    // spreadSize over 15 forward is the widest angle: 1.4/15 of 12 m is about 1.1 m.
    EXPECT_EQ(far->hits, 0);
}

TEST_F(ArmControllerTest, AnEmptyMagazineReloadsOverTheReloadDuration) {
    ArmControllerScript* arm = Hold("1001");
    const WeaponInfo& w = *player_->weaponInfo;
    Release();
    Frames(5);
    // Written after the weapon has come to rest, so the next shot is the one that empties the
    // magazine and starts the reload.
    arm->currentAmmo = 1;
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    RunUntilReloading();
    ASSERT_TRUE(arm->isReloading);
    EXPECT_EQ(arm->currentAmmo, 0);
    Release();
    // The wait is capped at five seconds, so a reload that never ends fails the checks instead of
    // hanging the run.
    const float start = Time::time();
    while (arm->isReloading && Time::time() - start < 5.f) Frames(1);
    // A duration of 2 s at speed 1.25 takes 1.6 s; the tolerance of 0.1 s is six frames.
    EXPECT_NEAR(Time::time() - start, w.ReloadDuration / arm->currentReloadSpeed, 0.1f);
    EXPECT_EQ(arm->currentAmmo, arm->ammo);
    // The reload changes the animator's speed, which has to be back at its default before other
    // states play.
    EXPECT_FLOAT_EQ(arm->animator()->speed, arm->defaultSpeed);
}

TEST_F(ArmControllerTest, RapidReloadRunsTheReloadAtItsSpeedWhateverTheLevel) {
    // Set before Hold, because the level's figures are read when the weapon is loaded.
    PlayerState::Current().WeaponLevelDic["1001"] = 5;
    ArmControllerScript* arm = Hold("1001");
    Release();
    world_->EnterRapidReload(100);
    arm->currentAmmo = 3;
    arm->ManualReload();
    Frames(2);
    ASSERT_TRUE(arm->isReloading);
    // The power-up's speed replaces the level's own reload speed; the two are not multiplied.
    EXPECT_FLOAT_EQ(arm->animator()->speed, arm->defaultSpeed * StaticDatas::RapidReloadSpeed);
    const float start = Time::time();
    while (arm->isReloading && Time::time() - start < 5.f) Frames(1);
    EXPECT_NEAR(Time::time() - start, player_->weaponInfo->ReloadDuration / StaticDatas::RapidReloadSpeed,
                0.1f);
    EXPECT_EQ(arm->currentAmmo, arm->ammo);
}

TEST_F(ArmControllerTest, AFullMagazineNeverReloadsAndInfiniteAmmunitionNeverRunsDry) {
    ArmControllerScript* arm = Hold("1001");
    // No frame has run since the press in Hold, so nothing was fired and the magazine is still
    // full.
    Release();
    Frames(2);
    arm->ManualReload();
    Frames(2);
    EXPECT_FALSE(arm->isReloading);
    world_->EnterInfinityAmmo(100);
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    Frames(60);
    EXPECT_GT(arm->shotsFired(), 3);
    EXPECT_FALSE(arm->isReloading);
    // Rounds are still counted down during the power-up, but from a number too large to run out.
    EXPECT_EQ(arm->currentAmmo, ArmControllerScript::kInfiniteAmmo - arm->shotsFired());
    // The reload button does nothing while the power-up lasts.
    EventDispatcher::TriggerEvent(Texts::EventReloadWeapon);
    Frames(2);
    EXPECT_FALSE(arm->isReloading);
}

TEST_F(ArmControllerTest, ReloadStartsAtThePointForTheRoundsLeft) {
    ArmControllerScript* arm = Hold("1011");  // [0, 0.125, 0.25, ..., 0.875]
    Release();
    Frames(30);
    ASSERT_EQ(player_->weaponInfo->ReloadAnimationPercent.size(), 8u);
    // One round left picks entry 1 of the table, 0.125, so the animation skips the part for a
    // round already in place.
    arm->currentAmmo = 1;
    arm->ManualReload();
    // Read before any frame runs, since playback would move the time on from the starting point.
    const AnimatorStateInfo s = arm->animator()->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(s.name, "Reload");
    EXPECT_NEAR(s.normalizedTime, 0.125f, 1e-3);
}

TEST_F(ArmControllerTest, OneByOneReloadInsertsRoundsThenCloses) {
    ArmControllerScript* arm = Hold("1012");  // six rounds at level 0, one at a time
    Release();
    Frames(30);
    ASSERT_EQ(arm->ammo, 6);
    arm->currentAmmo = 4;
    arm->ManualReload();
    bool closed = false;
    for (int i = 0; i < 240 && !closed; ++i) {
        Frames(1);
        // During a cross-fade the closing state is still only the next state, so both are checked.
        closed =
            State() == "Reload Close" || arm->animator()->GetNextAnimatorStateInfo(0).name == "Reload Close";
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(arm->currentAmmo, 6);
}

TEST_F(ArmControllerTest, FiringDuringAOneByOneReloadKeepsTheRoundsInserted) {
    ArmControllerScript* arm = Hold("1012");
    Release();
    Frames(30);
    arm->currentAmmo = 1;
    arm->ManualReload();
    // Two rounds go in, from 1 to 3, and the loop stops while the reload is still running.
    for (int i = 0; i < 240 && arm->currentAmmo < 3; ++i) Frames(1);
    ASSERT_EQ(arm->currentAmmo, 3);
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    const int shots = arm->shotsFired();
    for (int i = 0; i < 10 && arm->shotsFired() == shots; ++i) Frames(1);
    ASSERT_EQ(arm->shotsFired(), shots + 1);
    Release();
    Frames(3);
    // 3 - 1 = 2: the shot spends one of the rounds inserted.
    EXPECT_EQ(arm->currentAmmo, 2);  // no refill when the interrupted reload ends
}

TEST_F(ArmControllerTest, TapAndHoldFireTogetherOnceTheRateIsReady) {
    ArmControllerScript* arm = Hold("1001");
    arm->automaticFire = false;  // a model whose taps fire too
    // Both inputs are set after the first frame on target: wait for a frame that fires twice.
    int maxInFrame = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = arm->shotsFired();
        Frames(1);
        maxInFrame = std::max(maxInFrame, arm->shotsFired() - before);
    }
    EXPECT_EQ(maxInFrame, 2);
    // With one round left the second of the pair is dropped.
    Release();
    Frames(40);
    arm->currentAmmo = 1;
    // Puts the last shot far in the past, so the fire rate cannot be what holds back the second
    // shot.
    arm->lastFired = -100.f;
    arm->IsFire = arm->IsHoldFire = true;
    EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    const int before = arm->shotsFired();
    Frames(1);
    EXPECT_EQ(arm->shotsFired() - before, 1);
    // Had both shots gone through, the count would be -1.
    EXPECT_EQ(arm->currentAmmo, 0);
}

TEST_F(ArmControllerTest, ASwitchMidReloadKeepsTheRoundsItHad) {
    ArmControllerScript* arm = Hold("1001");
    Release();
    Frames(2);
    arm->currentAmmo = 2;
    arm->ManualReload();
    Frames(10);
    ASSERT_TRUE(arm->isReloading);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1004"));
    Frames(10);
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, std::string("1001"));
    // Arm() is asked again because a switch changes the weapon in hand, and the earlier pointer
    // belongs to the first one.
    EXPECT_EQ(Arm()->currentAmmo, 2);
    EXPECT_FALSE(Arm()->isReloading);
}

TEST_F(ArmControllerTest, ASpentTemporaryWeaponHandsBackTheSlotInsteadOfReloading) {
    EventCount recover(Texts::EventRecoverLastSelectSlotOnTemp);
    world_->IsUseTempWeapon = true;
    ArmControllerScript* arm = Hold("1052");  // the flamethrower
    // At one round a frame these are gone after three of the ten frames.
    arm->currentAmmo = 3;
    Frames(10);
    EXPECT_EQ(arm->currentAmmo, 0);
    EXPECT_FALSE(arm->isReloading);
    EXPECT_GE(recover.count, 1);
    EXPECT_GT(wall_->hits, 0);  // the flame burns what it touches, frame by frame
}

TEST_F(ArmControllerTest, TheFlameSpendsARoundAndDamagesEveryFrame) {
    ArmControllerScript* arm = Hold("1052");
    EventCount doFire(Texts::EventDoFire);
    const int rounds = arm->currentAmmo;
    // Baselines are taken after Hold, and the event counter also starts there, so all three
    // differences cover the same 20 frames.
    const int hits = wall_->hits;
    Frames(20);
    EXPECT_EQ(rounds - arm->currentAmmo, 20);
    EXPECT_EQ(doFire.count, 20);
    EXPECT_EQ(wall_->hits - hits, 20);
}

TEST_F(ArmControllerTest, TheMinigunFiresOnlyOnceSpunUp) {
    ArmControllerScript* arm = Hold("1026");
    // Ten frames are enough to start the spin but not to finish it, so the trigger is down and no
    // round has left.
    Frames(10);
    EXPECT_EQ(arm->shotsFired(), 0);
    EXPECT_TRUE(arm->animator()->GetBool("Spin Up"));
    Frames(50);
    EXPECT_GT(arm->shotsFired(), 5);
    Release();
    Frames(30);
    EXPECT_FALSE(arm->animator()->GetBool("Spin Up"));
    EXPECT_FALSE(arm->enableMinigunShooting);
}

TEST_F(ArmControllerTest, ABladeSwungAtAnEnemyAheadStrikesIt) {
    for (const char* blade : {"1008", "1028"}) {
        SCOPED_TRACE(blade);
        Player(blade);
        // A narrow body replaces Hold's wall, so a swing has to reach straight ahead to count.
        HitCounter* enemy = Target({0, 1.6f, 12}, {2, 3, 0.5f});  // a body's width, straight ahead
        Frames(30);
        EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
        Frames(180);
        Release();
        EXPECT_GE(enemy->hits, 2) << "three seconds of swings";
        // Both go before the next blade, so its hits are counted on a fresh enemy with one player
        // listening.
        Object::DestroyImmediate(player_->gameObject());
        Object::DestroyImmediate(enemy->gameObject());
        Frames(1);
    }
}
