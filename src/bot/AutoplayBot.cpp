#include "bot/AutoplayBot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

using namespace engine;

namespace {
// Controls the bot may tap outside a battle, most pressing first. A message or
// reward window is answered before anything behind it.
constexpr std::string_view kCloseControls[] = {"BtnOK", "BtnClaim", "BtnCollect", "BtnClose", "BtnSkip"};
// What the interface shows during a fight: the HUD, the slot row, the counters,
// the tutorial's layer and the currency fly-ins.
constexpr std::string_view kBattleLayers[] = {"HUDPanel", "SlotRow", "CurrencyBar", "GuideCanvas",
                                              "UIDiamondMove"};
constexpr int kFramesBetweenTaps = 18;
// Leaving a panel (retry, home, next) closes it with a clip and a short delay first.
constexpr int kFramesAfterLeaving = 75;
// How close the crosshair must be (pixels) before the bot trusts what a drag did.
constexpr float kSettledError = 6.f;
// A thrown or drawn weapon (grenade, bow) lets go only when the thumb lifts: after resting
// on the target this long the thumb lifts once (a gun only taps again).
constexpr float kLiftAfterOnTarget = 0.5f;
// A crosshair that comes no nearer the target this many frames in a row means the
// drag works the other way round (moving away, or held at the edge of the view).
constexpr int kFramesToFlipSign = 10;
// Pickups are shot while every enemy is farther from the gate than this (metres);
// the field is scanned for them every few frames.
constexpr float kSafeDistance = 15.f;
constexpr int kFramesBetweenPickupLooks = 15;
// The enemies bar of the HUD: filled while enemies of the level remain. The pop-up of a
// heart lost: an enemy reached the gate.
constexpr std::string_view kEnemiesBar = "GameMenu/HUDPanel/GroupEnemyRemain/Bar/Fill";
constexpr std::string_view kHeartLost = "GameMenu/HUDPanel/ImgHPLost";
// Frames the crosshair stays put under a drag before the bot takes it as held at the edge.
constexpr int kFramesHeldAtEdge = 3;
// An enemy last seen this far (share of half the screen width) from the middle walked off
// that side: the look around starts there.
constexpr float kSideShare = 0.4f;
// A scrolling drag lasts this many frames.
constexpr int kDragFrames = 12;
// The reward wheel asks for its video when it opens; its back button waits for that.
constexpr int kWheelFramesBeforeBack = 90;

ScriptedInput* Injector() {
    InputSystem* input = InputSystem::current();
    return input ? &input->scripted() : nullptr;
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

AutoplayBot::AutoplayBot(BotSkill skill, std::uint64_t seed)
    : skill_(std::move(skill)), rng_(static_cast<std::uint32_t>(seed * 2654435761u + 17u)) {
    // A player with coins looks in the shop before the first level too.
    if (skill_.spendCoins) shopper_.NewTrip();
}

void AutoplayBot::Think(float dt) {
    if (dragFrame_ >= 0) {
        ContinueDrag();
        return;
    }
    if (tapPending_) {
        // Second half of a tap: lift the finger where it went down.
        if (auto* in = Injector()) in->PointerUp(tapAt_);
        tapPending_ = false;
        tapCooldownFrames_ = leaving_ ? kFramesAfterLeaving : kFramesBetweenTaps;
        leaving_ = false;
        return;
    }
    if (tapCooldownFrames_ > 0) --tapCooldownFrames_;
    // Each new loss may be continued once; the flag lives as long as the lose panel.
    const bool loseShown = BotEyes::Shown("LosePanel");
    if (loseShown && !losePanelShown_) continueAsked_ = false;
    losePanelShown_ = loseShown;
    if (InBattle() && !BotEyes::Shown("AdScreen")) {
        if (continueAsked_) {
            ++continuesTaken_;
            continueAsked_ = false;
        }
        if (!wasInBattle_) {
            wasInBattle_ = true;
            slotTaps_ = 0;
        }
        if (tapCooldownFrames_ == 0 && ChooseSlot()) return;
        Fight(dt);
        return;
    }
    if (BotEyes::Shown("MenuPanel") && !BotEyes::Shown("HUDPanel")) wasInBattle_ = false;
    if (fingerDown_) FingerUp();
    if (tapCooldownFrames_ == 0 && !Menus() && ++idleFrames_ % 600 == 0)
        spdlog::debug("bot: nothing to tap; shown: {}", BotEyes::ShownPanels());
}

bool AutoplayBot::WatchAdvert() {
    // A person watches the video to its end and then closes it.
    if (!BotEyes::Shown("AdScreen")) {
        advertFrames_ = 0;
        return false;
    }
    // Closed when it says so; a video that never ends is skipped after a minute.
    if (BotEyes::Label("AdCloseButton") == "CLOSE" || ++advertFrames_ > 3600) Tap("AdCloseButton");
    if (advertFrames_ % 600 == 599)
        spdlog::debug("bot: watching an advert; its button says '{}'", BotEyes::Label("AdCloseButton"));
    return true;
}

bool AutoplayBot::InBattle() const {
    // The battle HUD is up and no window covers it.
    if (!BotEyes::Shown("HUDPanel")) return false;
    // Anything else up on the interface is a window over the battle (the wheel,
    // a reward pop-up, a message), or a panel of the way to or from it.
    for (const std::string& shown : BotEyes::ShownChildren("GameMenu"))
        if (std::find(std::begin(kBattleLayers), std::end(kBattleLayers), shown) == std::end(kBattleLayers)) {
            // Holders of pop-ups (the message box, the reward pop-up) are always there
            // and show nothing until their pop-up opens.
            if (BotEyes::ShownChildren("GameMenu/" + shown).empty()) continue;
            spdlog::trace("bot: {} covers the battle", shown);
            return false;
        }
    return true;
}

bool AutoplayBot::Perform(const BotAction& a) {
    switch (a.kind) {
        case BotAction::Kind::Wait:
            return true;
        case BotAction::Kind::Tap:
            if (!Tap(a.target)) return false;
            leaving_ = a.leaving;
            return true;
        case BotAction::Kind::Drag:
            if (auto* in = Injector()) {
                in->PointerMove(a.from);
                in->PointerDown(a.from);
            }
            dragFrom_ = a.from;
            dragTo_ = a.to;
            dragFrame_ = 0;
            return true;
    }
    return false;
}

void AutoplayBot::ContinueDrag() {
    auto* in = Injector();
    ++dragFrame_;
    const float t = std::min(1.f, static_cast<float>(dragFrame_) / kDragFrames);
    const Vector2 at = dragFrom_ + (dragTo_ - dragFrom_) * t;
    if (in) in->PointerMove(at);
    if (dragFrame_ > kDragFrames) {
        // Held still a frame at the end, so the row does not fling on.
        if (in) in->PointerUp(at);
        dragFrame_ = -1;
        tapCooldownFrames_ = kFramesBetweenTaps;
    }
}

bool AutoplayBot::Tap(std::string_view name) {
    const auto at = BotEyes::Control(name);
    if (!at) return false;
    auto* in = Injector();
    if (!in) return false;
    in->PointerMove(*at);
    in->PointerDown(*at);
    tapAt_ = *at;
    tapPending_ = true;
    lastTap_ = std::string(name);
    spdlog::debug("bot: tap {}", name);
    return true;
}

bool AutoplayBot::Menus() {
    if (WatchAdvert()) return true;
    for (std::string_view name : kCloseControls)
        if (Tap(name)) return true;
    if (BotEyes::Shown("LosePanel")) {
        if (skill_.useContinue && !continueAsked_ && Tap("BtnContinue")) {
            continueAsked_ = true;
            return true;
        }
        if (Tap("BtnRetry")) {
            ++retriesTaken_;
            leaving_ = true;
            // The coins of the lost attempt may buy what the next one needs.
            if (skill_.spendCoins) shopper_.NewTrip();
            return true;
        }
        return false;
    }
    if (BotEyes::Shown("WinPanel")) return AfterWin();
    if (BotEyes::Shown("SpinWheelPanel")) return SpinWheel();
    wheelFrames_ = 0;
    if (BotEyes::Shown("BackPanel")) return Tap("BtnResume");
    if (Shop()) return true;
    return Tap("BtnPlay");
}

bool AutoplayBot::AfterWin() {
    if (!skill_.spendCoins) {
        leaving_ = Tap("BtnNext") || Tap("BtnHome");
        return leaving_;
    }
    // A player saving up for the shop spins the wheel (a video) and goes to the menu.
    shopper_.NewTrip();
    if (Tap("BtnSpinWheel")) return true;
    leaving_ = Tap("BtnHome") || Tap("BtnNext");
    return leaving_;
}

bool AutoplayBot::SpinWheel() {
    // The wheel asks for its video itself, spins, pays, and then shows its back button.
    if (++wheelFrames_ < kWheelFramesBeforeBack) return true;
    leaving_ = Tap("GameMenu/SpinWheelPanel/BtnBack");
    return true;
}

bool AutoplayBot::Shop() {
    if (!shopper_.shopping() || !BotEyes::Shown("MenuPanel")) return false;
    const auto action = shopper_.Next();
    if (!action) return false;
    Perform(*action);
    return true;
}

bool AutoplayBot::ChooseSlot() {
    // One finger: the thumb leaves the fire area to press a slot button.
    const int best = shopper_.BestSlot();
    const std::string button = "GameMenu/SlotRow/BtnWeaponSlot" + std::to_string(best);
    // No slot of the row marked as in use: the super fire or a picked-up weapon is in
    // hand, and a player keeps it until it is spent.
    bool slotInHand = false;
    for (int slot = 0; slot < 3; ++slot)
        slotInHand = slotInHand ||
                     BotEyes::Shown("GameMenu/SlotRow/BtnWeaponSlot" + std::to_string(slot) + "/ImgUsed");
    if (best >= 0 && slotInHand && slotTaps_ < 3 && BotEyes::Control(button) &&
        !BotEyes::Shown(button + "/ImgUsed")) {
        ++slotTaps_;
        if (fingerDown_) FingerUp();
        return Tap(button);
    }
    return false;
}

Rect AutoplayBot::FireArea() const {
    if (auto area = BotEyes::Area("FireArea")) return *area;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{w * 0.1f, h * 0.2f, w * 0.8f, h * 0.35f};
}

const BotTarget* AutoplayBot::ChooseTarget() {
    BotEyes::Targets(targets_);
    // Pickups are looked for now and then, as a player glances over the field.
    if (++framesSincePickups_ >= kFramesBetweenPickupLooks) {
        framesSincePickups_ = 0;
        pickups_.clear();
        BotEyes::Pickups(pickups_);
    } else {
        // Between looks the eye still follows the pickups it found: the view turns with the
        // aim, and a mark left where a pickup was drawn frames ago sends the thumb swinging
        // from side to side.
        std::erase_if(pickups_, [](BotTarget& p) {
            const auto at = BotEyes::ScreenPoint(p.world);
            if (at) p.screen = *at;
            return !at;
        });
    }
    const BotTarget* current = nullptr;
    const BotTarget* urgent = nullptr;
    for (const BotTarget& t : targets_) {
        if (t.id == targetId_) current = &t;
        if (!urgent || t.distanceToGate < urgent->distanceToGate) urgent = &t;
    }
    // With no enemy close to the gate there is time to shoot a pickup down.
    if (!pickups_.empty() && (!urgent || urgent->distanceToGate > kSafeDistance)) {
        for (const BotTarget& p : pickups_)
            if (p.id == targetId_) return &p;
        return &pickups_.front();
    }
    if (!urgent) return nullptr;
    // Stay on the current enemy unless another is clearly closer to the gate.
    if (current && current->distanceToGate <= urgent->distanceToGate + 3.f) return current;
    return urgent;
}

void AutoplayBot::NewAimOffset() {
    std::uniform_real_distribution<float> angle(0.f, 6.2831853f), radius(0.f, 1.f);
    const float r = skill_.aimError * std::sqrt(radius(rng_));
    const float a = angle(rng_);
    aimOffset_ = Vector2{std::cos(a) * r, std::sin(a) * r};
    offsetAge_ = 0;
}

void AutoplayBot::Fight(float dt) {
    const BotTarget* target = ChooseTarget();
    if (!target) {
        if (targetId_ != 0) lastError_ = -1.f;
        targetId_ = 0;
        LookAround(dt);
        return;
    }
    unseenTime_ = 0;
    heldFrames_ = 0;
    restTime_ = 0;
    const float half = static_cast<float>(Screen::width()) * 0.5f;
    const float off = (target->screen.x - half) / half;
    lastSeenSide_ = std::fabs(off) >= kSideShare ? (off > 0 ? 1.f : -1.f) : 0.f;
    if (target->id != targetId_) {
        targetId_ = target->id;
        targetAge_ = 0;
        lastError_ = -1.f;
        worseningFrames_ = 0;
        NewAimOffset();
    }
    targetAge_ += dt;
    offsetAge_ += dt;
    if (offsetAge_ > 1.5f) NewAimOffset();
    // A person needs a moment to see a new enemy before the thumb moves.
    if (targetAge_ < skill_.reactionTime) return;
    Aim(*target, dt);
}

void AutoplayBot::LookAround(float dt) {
    // A heart lost with nothing in sight: an enemy is at the gate out of view, so the thumb
    // goes at once and does not linger at the sides.
    const bool gateHit = BotEyes::Shown(kHeartLost);
    // The first look goes where the last enemy in sight walked off; later ones alternate.
    if (lastSeenSide_ != 0) scanSide_ = lastSeenSide_;
    lastSeenSide_ = 0;
    unseenTime_ += dt;
    // Between levels, or with the level's enemies all killed, there is nothing to look for.
    if (BotEyes::Fill(kEnemiesBar) <= 0.f || (unseenTime_ < skill_.scanDelay && !gateHit)) {
        if (fingerDown_) FingerUp();
        heldFrames_ = 0;
        restTime_ = 0;
        return;
    }
    if (!fingerDown_) {
        FingerDown(FireArea().center());
        dragged_ = false;
        return;
    }
    const Vector2 cross = BotEyes::Crosshair();
    // The crosshair stops at the edge of the view when the aim turns as far as it goes, the
    // view turned with it: held there under the drag, the view looks at that flank.
    heldFrames_ = dragged_ && Length(cross - lastCross_) <= 0.5f ? heldFrames_ + 1 : 0;
    if (heldFrames_ >= kFramesHeldAtEdge || restTime_ > 0) {
        restTime_ += dt;
        lastCross_ = cross;
        dragged_ = false;
        if (restTime_ >= skill_.scanRest || gateHit) {
            scanSide_ = -scanSide_;
            restTime_ = 0;
            heldFrames_ = 0;
            lastError_ = -1.f;
        }
        return;
    }
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The screen's edge on that side, at the height of the resting aim.
    const Vector2 mark{scanSide_ > 0 ? w : 0.f, h * 0.5f};
    Drag(cross, mark - cross);
}

void AutoplayBot::Aim(const BotTarget& target, float dt) {
    if (!fingerDown_) {
        FingerDown(FireArea().center());
        return;
    }
    const Vector2 cross = BotEyes::Crosshair();
    const bool head = !target.isPickup && target.hasHead && skill_.AimsAtHeadOf(target.isBoss);
    const Vector2 error = (head ? target.head : target.screen) + aimOffset_ - cross;
    onTargetTime_ = Length(error) <= kSettledError + skill_.aimError ? onTargetTime_ + dt : 0.f;
    if (onTargetTime_ >= kLiftAfterOnTarget) {
        onTargetTime_ = 0;
        FingerUp();
        return;
    }
    Drag(cross, error);
}

void AutoplayBot::Drag(Vector2 cross, Vector2 error) {
    const Rect area = FireArea();
    const float size = Length(error);
    CountWrongWayFrame(cross, error, size);
    lastError_ = size;
    lastCross_ = cross;
    Vector2 step = error * (skill_.aimGain * dragSign_);
    const float len = Length(step);
    if (len > skill_.maxDragPerFrame) step = step * (skill_.maxDragPerFrame / len);
    const Vector2 next = finger_ + step;
    // Near the edge of the fire area the thumb lifts and comes down again in the middle.
    const float margin = 8.f;
    const Rect inner{area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin};
    dragged_ = inner.Contains(next);
    if (!dragged_) {
        FingerUp();
        return;
    }
    FingerMove(next);
}

bool AutoplayBot::DragGoesTheWrongWay(Vector2 cross, Vector2 error, float size) const {
    if (size > lastError_ + 0.5f) return true;  // moving away
    if (Length(cross - lastCross_) > 0.5f) return false;
    // Held still: at the edge of the view. A mark beyond that edge is out of reach, which
    // says nothing of the drag's direction; a mark back towards the middle means the drag
    // pushes the crosshair into the edge.
    const Vector2 centre{static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f};
    const Vector2 outwards = cross - centre;
    return error.x * outwards.x + error.y * outwards.y < 0.f;
}

void AutoplayBot::CountWrongWayFrame(Vector2 cross, Vector2 error, float size) {
    // The first frame of a drag (the thumb just came down) has nothing to compare with. The
    // count goes on across the thumb's lifts: a fast thumb going the wrong way reaches the
    // edge of the fire area and lifts within fewer frames than the count needs.
    if (lastError_ < 0) return;
    if (lastError_ <= kSettledError || !DragGoesTheWrongWay(cross, error, size)) {
        worseningFrames_ = 0;
        return;
    }
    if (++worseningFrames_ >= kFramesToFlipSign) {
        dragSign_ = -dragSign_;
        worseningFrames_ = 0;
        spdlog::debug("bot: drags move the crosshair the other way; flipping");
    }
}

void AutoplayBot::FingerDown(Vector2 p) {
    auto* in = Injector();
    if (!in) return;
    in->PointerMove(p);
    in->PointerDown(p);
    finger_ = p;
    fingerDown_ = true;
}

void AutoplayBot::FingerMove(Vector2 p) {
    if (auto* in = Injector()) in->PointerMove(p);
    finger_ = p;
}

void AutoplayBot::FingerUp() {
    if (auto* in = Injector()) in->PointerUp(finger_);
    fingerDown_ = false;
    lastError_ = -1.f;
}
