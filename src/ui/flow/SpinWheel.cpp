/*
 * Runs the reward wheel: enabling the panel may request a rewarded video, its reward starts the
 * spin, and the end of the spin pays the slot and shows the result. The slot is drawn before the
 * wheel moves, so the turn only plays out a settled result. Slot i sits at -i * anglePerItem and
 * the pointer at 0, a convention shared by layout, target angle and contact checks. Idle lights,
 * turn and winner blink write the same highlights, so a spin first stops the other two. Init must
 * precede enabling, because the origin decides whether a video is requested.
 */
#include "ui/flow/SpinWheel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/MathUtils.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "data/StaticDatas.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"

namespace {

// Signed distance of an angle from the pointer (at 0 degrees), in (-180, 180].
float FromPointer(float degrees) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 350 becomes
    // -10, -190 becomes 170, and -180 becomes 180.
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

// Falls back to the world origin when no object of that name is found.
engine::Vector3 IconPosition(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go != nullptr ? go->transform()->position() : engine::Vector3{0, 0, 0};
}

}  // namespace

void SpinWheel::Init(int baseCoin, int baseDiamond, std::function<void()> onClose, SpinOrigin origin) {
    originFrom = origin;
    BaseCoin = baseCoin;
    BaseDiamond = baseDiamond;
    // An empty callback leaves the one from an earlier Init in place.
    if (onClose) OnClose = std::move(onClose);
}

void SpinWheel::SetSelectReward(int index) {
    selectReward_ = std::clamp(index, 0, static_cast<int>(slices_.size()));
}

// Whole turns plus the angle that brings the slot to the pointer. Speed 2 for 3 seconds gives 2160
// degrees; slot 4 at 36 degrees each adds 144, so the ring stops at 2304. That is six turns and
// 144, which cancels the slot's own -144.
float SpinWheel::TargetAngle(int speed, int seconds, int index, float anglePerItem) {
    return static_cast<float>(speed * seconds * 360) + static_cast<float>(index) * anglePerItem;
}

float SpinWheel::WheelAngle() const {
    engine::Transform* ring = chunksParent.get();
    return ring != nullptr ? ring->localEulerAngles().z : 0.f;
}

// Returns resource paths without the extension, relative to the resource root, so "a.sprite" in
// the folder is listed as "folder/a".
std::vector<std::string> SpinWheel::SkinImages(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(engine::Resources::Root()) / folder;
    // With the error code, a folder that can't be opened yields an empty range instead of an
    // exception; the list is then empty.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".sprite")
            out.push_back(folder + "/" + entry.path().stem().string());
    if (ec) spdlog::warn("wheel: no skin images under '{}': {}", folder, ec.message());
    // Directory order is unspecified. Sorting makes an index stable, and lets one index pick
    // matching images from the four skin folders.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks all four lists before changing anything, so a failed call never leaves a mix of two
// skins. It only selects images; ShowSkin applies them.
bool SpinWheel::TakeTheme(int index) {
    const auto fits = [index](const std::vector<std::string>& list) {
        return index >= 0 && index < static_cast<int>(list.size());
    };
    if (!fits(chunkAllSp) || !fits(dotAllSp) || !fits(circleBorderAllSp) || !fits(arrowAllSp)) {
        spdlog::warn("wheel: no skin {}; the wheel keeps its look", index);
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    // Element 0 is the unlit image and element 1 the lit one; a theme replaces just the unlit one.
    chunkSp[0] = chunkAllSp[i];
    pointSp[0] = dotAllSp[i];
    circleBorderSp = circleBorderAllSp[i];
    arrowBgSp = arrowAllSp[i];
    return true;
}

void SpinWheel::ShowSkin() {
    if (auto* rim = circleBorderSpRend.get()) rim->SetSpritePath(circleBorderSp);
    if (auto* arrow = arrowBgSpRend.get()) arrow->SetSpritePath(arrowBgSp);
    // What is lit stays lit; the rest takes the skin's images.
    for (ChunkSlice* slice : slices_) {
        // Passing the current state back in redraws the image without changing what is lit.
        slice->SetHighlighted(slice->highlighted(), chunkSp[0], chunkSp[1]);
        for (const auto& ref : slice->pointCollider)
            if (PointCollider* p = ref.get()) p->SetLit(p->lit, pointSp[0], pointSp[1]);
    }
}

void SpinWheel::SetWheelTheme(int index) {
    if (TakeTheme(index)) ShowSkin();
}

void SpinWheel::Awake() {
    // The first wheel that is not display-only becomes the shared instance; later ones leave it
    // alone.
    if (Instance == nullptr && !displayOnly_) Instance = this;
    setup = SpinWheelSetup::Instance();
    chunkAllSp = SkinImages("Skins/Chunk");
    dotAllSp = SkinImages("Skins/Dot");
    circleBorderAllSp = SkinImages("Skins/Border");
    arrowAllSp = SkinImages("Skins/BgArrow");
    // Needs the four lists filled just above. An index out of range keeps the images already set.
    TakeTheme(setup.theme);
    // At least one slot, so an empty reward list does not divide by zero. Ten rewards give 36
    // degrees each.
    const int slots = std::max<int>(1, static_cast<int>(setup.rewarItem.size()));
    anglePerItem = static_cast<float>(360 / slots);
    spinning = false;
    if (engine::Transform* ring = chunksParent.get()) {
        for (int i = 0; i < ring->childCount(); ++i) {
            engine::Transform* child = ring->GetChild(i);
            if (auto* slice = child->gameObject()->GetComponent<ChunkSlice>()) {
                // The size before push_back is this slice's index, so slices are laid out at 0,
                // -36, -72 and so on for ten rewards. Children without a ChunkSlice take no slot.
                child->setLocalEulerAngles({0, 0, -static_cast<float>(slices_.size()) * anglePerItem});
                // Slices beyond the reward list are still placed, but get no reward to show.
                if (slices_.size() < setup.rewarItem.size()) slice->Setup(setup.rewarItem[slices_.size()]);
                slices_.push_back(slice);
            }
        }
        // Gives the first contact check a real previous angle; otherwise the starting pose could
        // count as movement.
        lastRingAngle_ = WheelAngle();
    }
    KeepLabelsUpright();
    ShowSkin();
    // A display-only wheel neither ticks nor carries the message panel.
    if (displayOnly_) return;
    // Several players let ticks overlap: one source would still be busy when the next rim point
    // arrives.
    for (int i = 0; i < kSoundPlayers; ++i) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->loop = false;
        source->playOnAwake = false;
        source->SetClipPath(pointHitSound);
        audSource_.push_back(source);
    }
    if (auto* panel = MessagePanel.get()) panel->SetActive(false);
}

void SpinWheel::OnDestroy() {
    // Only the registered wheel clears the pointer, so destroying another one does not unregister
    // it.
    if (Instance == this) Instance = nullptr;
}

// Both flags move together: the group neither reacts to taps nor blocks them when off. Without a
// CanvasGroup this does nothing.
void SpinWheel::SetTakesTaps(bool takes) {
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group->interactable = group->blocksRaycasts = takes;
}

void SpinWheel::OnEnable() {
    // Undoes the lock that OnClickBack leaves on the panel.
    SetTakesTaps(true);
    StartIdle();
    if (displayOnly_) return;
    if (auto* back = BtnBack.get()) back->SetActive(true);
    if (auto* t = TextSuperFireReady.get()) t->SetActive(false);
    if (auto* t = TextTrialCannon.get()) t->SetActive(false);
    ShowSpinState(false, false);
    // Opening the panel counts as pressing spin, so the video is requested at once for the origins
    // that allow it.
    OnClickStartSpin();
}

void SpinWheel::OnDisable() {
    // Routines of this component end with the panel; what they lit is put back.
    StopIdle();
    // Also stops the winner's blink, which would otherwise be left with a slot lit.
    ResetSlots();
    // A spin cut short never reaches its own reset, and a flag left set would refuse the next one.
    spinning = false;
}

void SpinWheel::OnClickStartSpin() {
    if (spinning || displayOnly_) return;
    // Other origins request no video.
    if (originFrom != SpinOrigin::LevelWin && originFrom != SpinOrigin::CollectionDiamond) return;
    RequestVideo();
}

// The origin selects the event names and the ad tag. The spin itself starts only from the reward
// callback, so a failed video leaves the wheel at rest.
void SpinWheel::RequestVideo() {
    const bool fromCollection = originFrom == SpinOrigin::CollectionDiamond;
    MenuAds::Log(fromCollection ? "CollectionDiamondStartSpinVideo" : "StartSpinVideo",
                 MenuAds::LevelAndPrefab());
    // The wheel can be gone by the time the reward arrives. The menu flag and the log do not
    // depend on it; only the spin is skipped.
    engine::Ref<SpinWheel> self(this);
    MenuAds::RewardVideo(
        fromCollection ? "VideoCollectionDiamondStartSpin" : "VideoStartSpin", [self, fromCollection] {
            // A video watched in the boss sub-level stands in for the next level's interstitial.
            if (GameMenu* menu = GameMenu::Live();
                menu && menu->currentsubLevel == StaticDatas::SubLevelCount)
                menu->AlreadyRewardVideo = true;
            MenuAds::Log(fromCollection ? "CollectionDiamondStartSpinVideoSucceed" : "StartSpinVideoSucceed",
                         MenuAds::LevelAndPrefab());
            if (SpinWheel* wheel = self.get()) wheel->StartSpin();
        });
}

// Order matters here: the duration and slot are drawn first because the target angle needs both,
// and the idle lights and old blink are stopped before the turn starts lighting slots.
void SpinWheel::StartSpin() {
    if (spinning || displayOnly_) return;
    // The result comes from the wheel's own random stream: what the panels, effects and the
    // wheel's idle lights drew since the seed was set never moves where it stops.
    static engine::RandomStream draws("SpinWheel");
    randomTime = draws.Range(setup.spinDurationMin, setup.spinDurationMax);
    SetSelectReward(draws.Range(0, static_cast<int>(slices_.size())));
    const float target = TargetAngle(setup.speed, randomTime, selectReward_, anglePerItem);
    StopIdle();
    ResetSlots();
    // Set before the routine starts, so a second call is refused even if the routine has not taken
    // its first step.
    spinning = true;
    spin_ = StartRoutine(Spin(static_cast<float>(randomTime), target));
    if (auto* back = BtnBack.get()) back->SetActive(false);
    ShowSpinState(true, false);
}

// Eases the ring from its present angle to the target, then pays out. The ease-out curve turns
// fast at first and slows towards the slot.
engine::Routine SpinWheel::Spin(float duration, float target) {
    spinning = true;
    float elapsed = 0.f;
    // The target is absolute, so the distance is measured from where the last spin stopped. From
    // 144 to 2304 the ring turns 2160 degrees and still stops on the target.
    const float start = WheelAngle();
    const float delta = target - start;
    while (elapsed < duration) {
        SetRingAngle(start + delta * engine::Easing::Evaluate(engine::Ease::OutCubic, elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends once the time is up, usually short of the full curve; this puts the ring
    // exactly on the slot.
    SetRingAngle(start + delta);
    spdlog::info("You have won {}", selectReward_);
    anim3_ = StartRoutine(BlinkWinner(selectReward_));
    RewardPlayer();
    spinning = false;
    if (auto* result = TextResult.get()) result->text = ResultText();
    ShowSpinState(false, true);
    // The timer holds just the button, not the wheel, so it can outlive the panel.
    engine::Ref<engine::GameObject> back = BtnBack;
    TimerDelay::Schedule(1.8f, [back] {
        if (auto* b = back.get()) b->SetActive(true);
    });
}

// The ring must be turned first, since the labels and contacts read its angle back. The last angle
// is stored only after the contact check, which needs the old value to know how far the ring
// moved.
void SpinWheel::SetRingAngle(float degrees) {
    if (engine::Transform* ring = chunksParent.get()) ring->setLocalEulerAngles({0, 0, degrees});
    KeepLabelsUpright();
    UpdateContacts();
    lastRingAngle_ = degrees;
}

void SpinWheel::KeepLabelsUpright() {
    const float ring = WheelAngle();
    // Each label gets its slot's total angle, the ring's plus its own: with the ring at 72 and 36
    // per slot, slot 2 is at 0.
    for (std::size_t i = 0; i < slices_.size(); ++i)
        slices_[i]->KeepUpright(ring - static_cast<float>(i) * anglePerItem);
}

// Three states are used: ready (hint shown), turning (button locked), and finished (result shown,
// button usable again).
void SpinWheel::ShowSpinState(bool turning, bool showResult) {
    if (auto* hint = Hint.get()) hint->SetActive(!turning && !showResult);
    if (auto* spin = BtnSpin.get()) spin->interactable = !turning;
    if (auto* result = TextResult.get()) result->gameObject()->SetActive(showResult);
}

void SpinWheel::UpdateContacts() {
    // Contacts follow the turn from the last angle to this one, so a fast wheel that
    // carries a point over the pointer within one frame still ticks it.
    const float now = WheelAngle();
    // Reduced to the short way round, so a jump over the 360 mark counts as a small step: from 355
    // to 5 is 10, not -350.
    float step = FromPointer(now - lastRingAngle_);
    for (std::size_t i = 0; i < slices_.size(); ++i) {
        ChunkSlice* slice = slices_[i];
        const float slot = now - static_cast<float>(i) * anglePerItem;
        // During the turn the slot under the pointer is lit, being less than half a slot away:
        // within 18 degrees for slots of 36.
        if (spinning)
            slice->SetHighlighted(std::fabs(FromPointer(slot)) < anglePerItem / 2.f, chunkSp[0], chunkSp[1]);
        for (auto& ref : slice->pointCollider) {
            PointCollider* p = ref.get();
            if (p == nullptr) continue;
            const float at = FromPointer(slot + p->angleOffset);
            // Left unwrapped on purpose. At 5 after a step of 12 the point was at -7, so the sign
            // change shows a crossing. At -175 after a step of 10 it was at -185: same sign, so
            // passing the far side is not taken for one.
            const float before = at - step;
            const bool crossed = (before < 0.f) != (at < 0.f) && std::fabs(step) < 180.f;
            const bool touching = std::fabs(at) <= p->contactHalfAngle || crossed;
            // Acts on the change only, so a point resting under the pointer ticks once, not on
            // each frame.
            if (touching && !p->touching) {
                PlayTick();
                p->SetLit(true, pointSp[0], pointSp[1]);
            } else if (!touching && p->touching) {
                p->SetLit(false, pointSp[0], pointSp[1]);
            }
            p->touching = touching;
        }
    }
}

// Uses the first idle source. With all of them busy the tick is dropped and false returned, rather
// than cutting a sound off.
bool SpinWheel::PlayTick() {
    for (engine::AudioSource* source : audSource_) {
        if (!source->isPlaying()) {
            source->Play();
            return true;
        }
    }
    return false;
}

// Sends the flying icons to the matching counter; the amount is credited by a separate event.
// Without an effect point they start at the wheel.
void SpinWheel::Fly(bool diamond) {
    engine::Vector3 from = DiamondEffectPoint ? DiamondEffectPoint->position() : transform()->position();
    engine::Vector3 to = IconPosition(diamond ? "ImgDiamond" : "ImgCoin");
    EventDispatcher::TriggerEvent(
        Texts::EventSpawnUIDiamonds,
        EasyDiamondParameter(from, to, diamond ? DiamondSpawnerType::Diamond : DiamondSpawnerType::Coin, 0));
}

void SpinWheel::RewardPlayer() {
    // A slot with no reward behind it pays nothing; ResultText has the same guard.
    if (selectReward_ < 0 || selectReward_ >= static_cast<int>(setup.rewarItem.size())) return;
    const RewardItem& item = setup.rewarItem[static_cast<std::size_t>(selectReward_)];
    const int q = item.rewardQuantity;
    switch (item.rewardType) {
        case RewardType::Diamond:
            Fly(true);
            EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, q);
            break;
        case RewardType::Coin:
            Fly(false);
            EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, q);
            break;
        case RewardType::SuperFire:
            StartRoutine(FlashSuperFireReady());
            EventDispatcher::TriggerEvent(Texts::EventSpinRewardSuperFire, item.rewardId);
            break;
        case RewardType::DiamondRatio:
            // The ratio applies to the coin base, as the slot's artwork promises.
            Fly(true);
            // Coins in, diamonds out: a coin base of 50 with quantity 3 gives 150 diamonds.
            EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, BaseCoin * q);
            break;
        case RewardType::BonusRatio:
            // Each currency is multiplied on its own and skipped when its base is zero, so no
            // icons fly for nothing. Bases of 200 coins and 0 diamonds with quantity 3 pay 600
            // coins only.
            if (BaseCoin > 0) {
                Fly(false);
                EventDispatcher::TriggerEvent(Texts::EventSpinRewardCoin, BaseCoin * q);
            }
            if (BaseDiamond > 0) {
                Fly(true);
                EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, BaseDiamond * q);
            }
            break;
        case RewardType::DiamondCollectionRatio:
            break;
    }
}

// Repeats the amounts of RewardPlayer without paying them, so a change to a reward's formula has
// to be made in both.
std::string SpinWheel::ResultText() const {
    if (selectReward_ < 0 || selectReward_ >= static_cast<int>(setup.rewarItem.size())) return {};
    const RewardItem& item = setup.rewarItem[static_cast<std::size_t>(selectReward_)];
    const int q = item.rewardQuantity;
    // Names only the currencies above zero; with neither, as for a ratio on an empty base, it says
    // there was nothing to multiply.
    const auto won = [](int coins, int diamonds) {
        const auto count = [](int n, const char* what) {
            return MathUtils::GetSpecialUnitNumber(n) + " " + what;
        };
        if (coins > 0 && diamonds > 0)
            return "YOU WON " + count(coins, "COINS") + " + " + count(diamonds, "DIAMONDS") + "!";
        if (coins > 0) return "YOU WON " + count(coins, "COINS") + "!";
        if (diamonds > 0) return "YOU WON " + count(diamonds, "DIAMONDS") + "!";
        return std::string("NOTHING TO MULTIPLY THIS TIME");
    };
    switch (item.rewardType) {
        case RewardType::Diamond:
            return won(0, q);
        case RewardType::Coin:
            return won(q, 0);
        case RewardType::SuperFire:
            return "YOU WON A SUPER FIRE!";
        case RewardType::DiamondRatio:
            return won(0, BaseCoin * q);
        case RewardType::BonusRatio:
            return won(BaseCoin * q, BaseDiamond * q);
        case RewardType::DiamondCollectionRatio:
            break;
    }
    return won(0, 0);
}

// The reference is looked up again after the wait, as the label may have been destroyed meanwhile.
engine::Routine SpinWheel::FlashSuperFireReady() {
    co_await engine::NextFrame{};
    if (auto* t = TextSuperFireReady.get()) t->SetActive(true);
    co_await engine::WaitForSeconds{1.5f};
    if (auto* t = TextSuperFireReady.get()) t->SetActive(false);
}

void SpinWheel::OnClickBack() {
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(Texts::AnimationPanelClose);
    // Faded out by its close clip, the panel stays up until the flow hides it: it must not take
    // taps meanwhile (an invisible SPIN would start a video).
    SetTakesTaps(false);
    // Runs at once, while the panel is still on screen; hiding follows half a second later to
    // leave the close clip time.
    if (OnClose) OnClose();
    engine::Ref<engine::GameObject> panel(gameObject());
    TimerDelay::Schedule(0.5f, [panel] {
        if (auto* p = panel.get()) p->SetActive(false);
    });
}

// Eight blinks of 0.3 seconds, 2.4 in all, after which the winner stays lit until ResetSlots.
engine::Routine SpinWheel::BlinkWinner(int index) {
    if (index < 0 || index >= static_cast<int>(slices_.size())) co_return;
    ChunkSlice* slice = slices_[static_cast<std::size_t>(index)];
    for (int i = 0; i < 8; ++i) {
        slice->SetHighlighted(true, chunkSp[0], chunkSp[1]);
        co_await engine::WaitForSeconds{0.15f};
        slice->SetHighlighted(false, chunkSp[0], chunkSp[1]);
        co_await engine::WaitForSeconds{0.15f};
    }
    slice->SetHighlighted(true, chunkSp[0], chunkSp[1]);
}

// Lights every other slot: true lights 0, 2, 4 and so on, false the odd ones.
void SpinWheel::SetAllSlots(bool evenLit) {
    for (std::size_t i = 0; i < slices_.size(); ++i)
        slices_[i]->SetHighlighted((i % 2 == 0) == evenLit, chunkSp[0], chunkSp[1]);
}

// Alternates even and odd slots for a random while, then runs one light around the wheel, and
// repeats until stopped.
engine::Routine SpinWheel::IdlePattern() {
    for (;;) {
        bool evenLit = false;
        for (;;) {
            co_await engine::WaitForSeconds{0.2f};
            ++count;
            SetAllSlots(evenLit);
            evenLit = !evenLit;
            // The limit is drawn anew on each pass, so with count below 10 the flicker goes on,
            // and above that its end gets likelier. The count is a field, so a pattern stopped
            // midway keeps its tally.
            if (count >= engine::Random::Range(10, 25)) break;
        }
        for (ChunkSlice* slice : slices_) {
            slice->SetHighlighted(true, chunkSp[0], chunkSp[1]);
            co_await engine::WaitForSeconds{0.1f};
            slice->SetHighlighted(false, chunkSp[0], chunkSp[1]);
            co_await engine::NextFrame{};
        }
        count = 0;
    }
}

// Runs a light along one slice's rim points. Each slice has its own routine, so the chases move
// side by side.
engine::Routine SpinWheel::RimChase(ChunkSlice* slice) {
    for (;;) {
        for (auto& ref : slice->pointCollider) {
            PointCollider* p = ref.get();
            if (p == nullptr) continue;
            p->SetLit(true, pointSp[0], pointSp[1]);
            co_await engine::WaitForSeconds{0.1f};
            p->SetLit(false, pointSp[0], pointSp[1]);
        }
        // Also yields when the slice has no points; without it the endless loop would never give
        // control back.
        co_await engine::NextFrame{};
    }
}

void SpinWheel::StartIdle() {
    // Stopping first keeps a repeated start from running two sets of routines over the same
    // lights.
    StopIdle();
    for (ChunkSlice* slice : slices_) {
        slice->SetHighlighted(false, chunkSp[0], chunkSp[1]);
        chases_.push_back(StartRoutine(RimChase(slice)));
    }
    anim1_ = StartRoutine(IdlePattern());
}

void SpinWheel::StopIdle() {
    StopRoutine(anim1_);
    StopRoutine(anim2_);
    for (auto& h : chases_) StopRoutine(h);
    chases_.clear();
    // A chase stopped during its wait leaves a point lit, so the points are put out after the
    // routines have ended.
    for (ChunkSlice* slice : slices_)
        for (auto& ref : slice->pointCollider)
            if (PointCollider* p = ref.get()) p->SetLit(false, pointSp[0], pointSp[1]);
}

void SpinWheel::ResetSlots() {
    // The blink goes first, or its next step would light the winner again.
    StopRoutine(anim3_);
    for (ChunkSlice* slice : slices_) slice->SetHighlighted(false, chunkSp[0], chunkSp[1]);
}

void SpinWheel::Reflect(engine::Reflector& r) {
    r.Field("chunksParent", chunksParent);
    r.Field("chunkSp", chunkSp);
    r.Field("pointSp", pointSp);
    r.Field("chunkAllSp", chunkAllSp);
    r.Field("dotAllSp", dotAllSp);
    r.Field("circleBorderAllSp", circleBorderAllSp);
    r.Field("arrowAllSp", arrowAllSp);
    r.Field("circleBorderSp", circleBorderSp);
    r.Field("arrowBgSp", arrowBgSp);
    r.Field("circleBorderSpRend", circleBorderSpRend);
    r.Field("arrowBgSpRend", arrowBgSpRend);
    r.Method("SetWheelTheme", [this](const nlohmann::json& a) {
        // The theme index is the first argument; at() throws if it is missing.
        SetWheelTheme(a.at(0).get<int>());
        return nlohmann::json();
    });
    r.Field("pointHitSound", pointHitSound);
    r.Field("DiamondEffectPoint", DiamondEffectPoint);
    r.Field("BtnBack", BtnBack);
    r.Field("TextSuperFireReady", TextSuperFireReady);
    r.Field("TextTrialCannon", TextTrialCannon);
    r.Field("MessagePanel", MessagePanel);
    r.Field("Hint", Hint);
    r.Field("BtnSpin", BtnSpin);
    r.Field("TextResult", TextResult);
    r.Field("spinning", spinning);
    r.Field("anglePerItem", anglePerItem);
    r.Field("randomTime", randomTime);
    r.Field("selectReward", selectReward_);
    r.Field("BaseCoin", BaseCoin);
    r.Field("BaseDiamond", BaseDiamond);
    r.Field("originFrom", originFrom);
    r.Field("count", count);
    r.Method("OnClickStartSpin", [this](const nlohmann::json&) {
        OnClickStartSpin();
        return nlohmann::json();
    });
    r.Method("OnClickBack", [this](const nlohmann::json&) {
        OnClickBack();
        return nlohmann::json();
    });
}
