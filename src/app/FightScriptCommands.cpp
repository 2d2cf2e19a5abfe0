/*
 * Adds the fight-until command, which plays the battle with a simulated thumb until a value meets
 * a condition. Each pass of FightUntil tests the condition, lets Thumb make one move through the
 * scripted input and then runs one engine frame. Thumb takes its target and the crosshair from
 * BotEyes and drags by a share of the distance between them. It is not told which way a drag turns
 * the view; it learns that from whether the distance shrinks.
 */
#include "app/FightScriptCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "bot/BotEyes.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

using namespace engine;

namespace {

[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// One thumb on the fire area, steered by what the screen shows.
class Thumb {
public:
    explicit Thumb(ScriptedInput& in) : in_(in) {}

    // Does one thing per frame: lift, press or drag. After a lift the next call presses again in
    // the middle of the area, if there is still a target, and steering resumes one frame later.
    void Step() {
        if (!BattleInView()) return Lift();
        const BotTarget* target = Choose();
        const auto area = BotEyes::Area("FireArea");
        if (!target || !area) return Lift();
        if (!down_) return Press(area->center());
        const Vector2 error = target->screen - BotEyes::Crosshair();
        LearnDirection(Length(error));
        // The step is a share of the error with a cap on its length: an error of 40 gives a step
        // of 14, an error of 200 gives 70 and is cut to 28.
        Vector2 step = error * (kGain * sign_);
        if (const float len = Length(step); len > kMaxDragPerFrame) step = step * (kMaxDragPerFrame / len);
        const Vector2 next = finger_ + step;
        // At the edge of the area the thumb lifts and comes down again in its middle.
        const Rect inner{area->x + kMargin, area->y + kMargin, area->width - 2 * kMargin,
                         area->height - 2 * kMargin};
        if (!inner.Contains(next)) return Lift();
        finger_ = next;
        in_.PointerMove(finger_);
    }

    // May be called with the thumb already up; then no pointer event is sent. Setting lastError_
    // to -1 marks that there is no earlier error, so the next drag is not compared with one from
    // before the lift.
    void Lift() {
        if (down_) in_.PointerUp(finger_);
        down_ = false;
        lastError_ = -1.f;
    }

private:
    // The autoplay bot's default thumb: a share of the error per frame, and its speed.
    static constexpr float kGain = 0.35f;
    static constexpr float kMaxDragPerFrame = 28.f;
    static constexpr float kMargin = 8.f;
    // A crosshair that comes no nearer this many frames in a row (moving away, or held at the
    // edge of the view): the drag works the other way round.
    static constexpr int kFramesToFlip = 10;
    // At an error this small or smaller, a lack of progress says nothing about the direction.
    static constexpr float kSettled = 6.f;

    static bool BattleInView() {
        // One of these windows is enough to stop the fight, even while the HUD is shown.
        for (const char* window : {"BackPanel", "MessageBoxPanel", "WinPanel", "LosePanel", "AdScreen"})
            if (BotEyes::Shown(window)) return false;
        return BotEyes::Shown("HUDPanel");
    }

    // The current enemy, unless another is clearly nearer the gate.
    const BotTarget* Choose() {
        BotEyes::Targets(targets_);
        if (targets_.empty()) return nullptr;
        const BotTarget* current = nullptr;
        const BotTarget* urgent = &targets_.front();
        for (const BotTarget& t : targets_) {
            if (t.id == targetId_) current = &t;
            if (t.distanceToGate < urgent->distanceToGate) urgent = &t;
        }
        // The margin of 3 stops the thumb from hopping between enemies at similar distances. A
        // current target at 12 is kept while the nearest is at 9, and dropped once that one is at
        // 8.9. The pointer returned leads into targets_ and holds only until the next call refills
        // it.
        const BotTarget* chosen =
            current && current->distanceToGate <= urgent->distanceToGate + 3.f ? current : urgent;
        // The distance to a new target cannot be compared with the distance to the old one, so
        // learning starts again.
        if (chosen->id != targetId_) lastError_ = -1.f;
        targetId_ = chosen->id;
        return chosen;
    }

    // Counts frames in a row without real progress, which means a gain of less than 0.5: from 50
    // to 49.8 counts, from 50 to 49.4 does not. The tenth such frame flips the drag direction, and
    // a single good frame sets the count back to 0.
    void LearnDirection(float error) {
        if (lastError_ >= 0 && error > lastError_ - 0.5f && lastError_ > kSettled) {
            if (++worsening_ >= kFramesToFlip) {
                sign_ = -sign_;
                worsening_ = 0;
            }
        } else {
            worsening_ = 0;
        }
        lastError_ = error;
    }

    void Press(Vector2 at) {
        finger_ = at;
        // Moved there before going down, so the press does not begin with a jump from the last
        // position.
        in_.PointerMove(at);
        in_.PointerDown(at);
        down_ = true;
    }

    ScriptedInput& in_;
    std::vector<BotTarget> targets_;
    bool down_ = false;
    Vector2 finger_{};
    int targetId_ = 0;
    // Kept over lifts and changes of target, so a direction once learned serves the rest of the
    // command. Each fight-until makes a new Thumb and starts at 1 again.
    float sign_ = 1.f;
    float lastError_ = -1.f;
    int worsening_ = 0;
};

bool Holds(const ScriptRunner::Args& a, nlohmann::json& actual) {
    try {
        actual = ValuePath::Read(a[0]);
        return ScriptRunner::Compare(actual, a[1], ScriptRunner::ExpectedValue(actual, a[2]));
    } catch (const std::runtime_error& e) {
        // A runtime_error, from a path that cannot be read for instance, counts as "not yet" and
        // the fight goes on. Its text takes the place of the value in the timeout message.
        actual = std::string("(") + e.what() + ")";
        return false;
    }
}

void FightUntil(ScriptRunner& runner, const ScriptRunner::Args& a) {
    if (a.size() != 4) Fail("usage: fight-until PATH OP VALUE TIMEOUT");
    InputSystem* input = InputSystem::current();
    if (!input) Fail("fight-until: no input system to play with");
    const double timeout = ScriptRunner::ParseNumber(a[3], "timeout");
    const double until = Time::timeAsDouble() + timeout;
    // Frames are bounded too, so a paused game cannot hang the run.
    const long maxFrames = static_cast<long>(timeout / runner.engine().options().fixedFrameTime) * 4 + 240;
    Thumb thumb(input->scripted());
    nlohmann::json actual;
    for (long f = 0;; ++f) {
        // Tested before the time limit and before any input, so a condition that already holds
        // returns without playing a frame.
        if (Holds(a, actual)) {
            thumb.Lift();
            return;
        }
        if (Time::timeAsDouble() >= until || f >= maxFrames || runner.engine().quitRequested()) break;
        thumb.Step();
        runner.engine().Frame();
    }
    // Has to come before Fail, which does not return; otherwise the pointer would stay down for
    // the commands after it.
    thumb.Lift();
    Fail("fight-until " + a[0] + " " + a[1] + " " + a[2] + " timed out after " + a[3] + " s: actual " + a[0] +
         " = " + actual.dump());
}

}  // namespace

void FightScriptCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("fight-until", [&runner](const ScriptRunner::Args& a) { FightUntil(runner, a); });
}
