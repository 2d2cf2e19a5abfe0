#pragma once
// A player made of code. Once per frame, before the frame runs, it looks at the
// screen (BotEyes) and moves one finger through the same input path a person
// uses: it taps the menus' buttons, presses the fire area and drags there to
// bring the crosshair onto the most urgent enemy. It never sets game state.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/BotAction.h"
#include "bot/BotEyes.h"
#include "bot/BotShopper.h"
#include "bot/BotSkill.h"

class AutoplayBot {
public:
    AutoplayBot(BotSkill skill, std::uint64_t seed);

    // Looks and acts; `dt` is the real time the coming frame will take.
    void Think(float dt);

    const BotSkill& skill() const { return skill_; }
    // Continues that brought the battle back (for the report).
    int continuesTaken() const { return continuesTaken_; }
    // Retries after a loss (each one starts the level again from the menu).
    int retriesTaken() const { return retriesTaken_; }
    // The last control the bot tapped, for the log and the tests.
    const std::string& lastTap() const { return lastTap_; }
    const BotShopper& shopper() const { return shopper_; }

private:
    bool InBattle() const;
    void Fight(float dt);
    bool Menus();
    bool AfterWin();
    bool SpinWheel();
    bool Shop();
    bool WatchAdvert();
    bool Tap(std::string_view name);
    bool Perform(const BotAction& action);
    void ContinueDrag();
    // In battle: the slot with the strongest weapon (a picked-up weapon is kept till spent).
    bool ChooseSlot();
    void Aim(const BotTarget& target, float dt);
    // No enemy drawn while the enemies bar says some remain: the thumb sweeps the view from
    // one flank to the other, starting on the side the last enemy was seen at.
    void LookAround(float dt);
    // One frame of the thumb's drag bringing the crosshair `error` pixels nearer its mark.
    void Drag(engine::Vector2 cross, engine::Vector2 error);
    // Ten frames in a row of a drag going the wrong way flip the drag's sign.
    void CountWrongWayFrame(engine::Vector2 cross, engine::Vector2 error, float size);
    bool DragGoesTheWrongWay(engine::Vector2 cross, engine::Vector2 error, float size) const;
    const BotTarget* ChooseTarget();
    void NewAimOffset();
    engine::Rect FireArea() const;

    void FingerDown(engine::Vector2 p);
    void FingerMove(engine::Vector2 p);
    void FingerUp();

    BotSkill skill_;
    std::mt19937 rng_;
    std::vector<BotTarget> targets_;
    std::vector<BotTarget> pickups_;
    int framesSincePickups_ = 0;

    // The finger: either resting, or held at `finger_` (pressing the fire area).
    bool fingerDown_ = false;
    engine::Vector2 finger_{};
    // A tap waits for the pointer-up of the previous one and for panels to settle.
    int tapCooldownFrames_ = 0;
    // A tap is a press this frame and a release the next.
    bool tapPending_ = false;
    // The pending tap leaves a panel: the next one waits for it to close.
    bool leaving_ = false;
    engine::Vector2 tapAt_{};

    int targetId_ = 0;
    float targetAge_ = 0;
    float offsetAge_ = 0;
    // Seconds the crosshair has rested on the target with the finger down.
    float onTargetTime_ = 0;
    engine::Vector2 aimOffset_{};
    // +1 or -1: which way a drag moves the crosshair over the scene; learned by watching.
    float dragSign_ = 1.f;
    float lastError_ = -1.f;
    int worseningFrames_ = 0;
    engine::Vector2 lastCross_{};
    // The drag of the last frame moved the finger (so a still crosshair means it is held).
    bool dragged_ = false;

    // Looking around: seconds with nothing in sight, the side the view turns to (+1 right,
    // -1 left), frames the crosshair has stayed at that side's edge, and seconds it rested
    // there. `lastSeenSide_` is where the last enemy in sight was (0: near the middle).
    float unseenTime_ = 0;
    float scanSide_ = 1.f;
    int heldFrames_ = 0;
    float restTime_ = 0;
    float lastSeenSide_ = 0;

    // A continue was asked for on the lose panel shown now; if the panel stays
    // (the video failed or none could play) the bot retries instead.
    bool continueAsked_ = false;
    bool losePanelShown_ = false;
    int continuesTaken_ = 0;
    long idleFrames_ = 0;
    int advertFrames_ = 0;
    int retriesTaken_ = 0;
    std::string lastTap_;

    BotShopper shopper_;
    // A drag in progress (scrolling a row): its ends and the frame it has reached.
    int dragFrame_ = -1;
    engine::Vector2 dragFrom_{}, dragTo_{};
    // Frames the reward wheel has been up (the back button is pressed once it had its turn).
    int wheelFrames_ = 0;
    // Per battle: taps spent on choosing a slot.
    bool wasInBattle_ = false;
    int slotTaps_ = 0;
};
