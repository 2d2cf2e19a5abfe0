/*
 * Animates a burst of spark images and times its sound. Play resets the clock elapsed_, shows the
 * sparks and sets their first pose; Update then advances the clock, poses them by the fraction of
 * duration passed and hides them at the end. PlayAt first moves the burst onto a widget and makes
 * the widget swell. A negative elapsed_ means nothing is playing.
 */
#include "ui/widgets/Celebration.h"

#include <algorithm>
#include <cmath>

#include "common/CameraSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kTurn = 6.2831853f;

// Spark i of n: an even spread round the circle, each a little off its slot and at its own reach,
// so the burst reads as scattered rather than as a ring.
engine::Vector2 Direction(std::size_t i, std::size_t n) {
    // The scatter comes from the index, not from random numbers, so a burst looks the same each
    // time. With n = 8, spark 1 has jitter 4/11 - 0.5 = -0.14, which turns it to about 41 degrees
    // instead of 45, and reach 0.65 + 0.35 * 4/6 = 0.88.
    const float jitter = static_cast<float>((i * 37) % 11) / 11.f - 0.5f;
    const float angle = kTurn * (static_cast<float>(i) + 0.6f * jitter) / static_cast<float>(n);
    const float reach = 0.65f + 0.35f * static_cast<float>((i * 53) % 7) / 6.f;
    return {std::cos(angle) * reach, std::sin(angle) * reach};
}

float EaseOut(float t) {
    // Fast at first, then slowing: at t = 0.5 the sparks have covered 0.875 of their way.
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

}  // namespace

void Celebration::OnEnable() {
    // Play may have been called before the component was enabled; its sparks must then stay
    // visible.
    if (!playing()) ShowSparks(false);
}

void Celebration::OnDisable() {
    elapsed_ = -1.f;
    sounded_ = true;
    ShowSparks(false);
}

void Celebration::FindSparks() {
    // Searched until sparks are found, then kept: children added to Burst later aren't picked up.
    if (!sparks_.empty() || !Burst) return;
    engine::Transform* burst = Burst->transform();
    for (int i = 0; i < burst->childCount(); ++i)
        if (auto* img = burst->GetChild(i)->gameObject()->GetComponent<engine::Image>())
            sparks_.emplace_back(img);
}

void Celebration::Play() {
    FindSparks();
    elapsed_ = 0.f;
    sounded_ = false;
    ++plays_;
    ShowSparks(true);
    // Without this the sparks would show in the pose left by the previous burst until the next
    // Update.
    Pose(0.f);
    if (soundDelay <= 0.f) {
        CameraSound::Play(sound);
        sounded_ = true;
    }
}

void Celebration::PlayAt(engine::Transform& widget) {
    if (engine::RectTransform* burst = Burst.get()) {
        engine::Vector3 at = widget.position();
        // How far a spark reaches on the screen: the burst's units are scaled with its canvas.
        const engine::Rect world = burst->WorldRect();
        const float perUnit = burst->rect().width > 0.f ? world.width / burst->rect().width : 1.f;
        // With radius 260 and half a pixel per unit, reach is 156, so on a screen 1000 wide x is
        // held between 156 and 844. A screen too small for both margins skips the clamp, whose
        // bounds would cross.
        const float reach = radius * perUnit * 1.2f;
        const auto w = static_cast<float>(engine::Screen::width()),
                   h = static_cast<float>(engine::Screen::height());
        if (w > 2.f * reach) at.x = std::clamp(at.x, reach, w - reach);
        if (h > 2.f * reach) at.y = std::clamp(at.y, reach, h - reach);
        burst->transform()->setPosition(at);
    }
    const engine::TweenSystem* tweens = engine::TweenSystem::Current();
    // A widget already being tweened is left alone: its scale in mid-swell would be taken as the
    // size to settle back to.
    if (tweens && !tweens->Drives(&widget)) {
        const engine::Vector3 size = widget.localScale();
        engine::Tweens::Scale(&widget, size * 1.15f, 0.14f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetTarget(widget.gameObject());
    }
    Play();
}

void Celebration::AfterPurchase(engine::Transform& bought) {
    CameraSound::Play(EventSounds::Purchase);
    if (auto* party = bought.gameObject()->GetComponentInParent<Celebration>()) party->PlayAt(bought);
}

void Celebration::ShowSparks(bool on) {
    FindSparks();
    for (const auto& s : sparks_)
        if (engine::Image* img = s.get()) img->gameObject()->SetActive(on);
}

void Celebration::Pose(float t) {
    const float out = EaseOut(t);
    // Pops up big, then shrinks as it fades over the last half.
    const float scale = t < 0.2f ? 0.4f + 4.f * t : 1.2f - 0.6f * (t - 0.2f) / 0.8f;
    const float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) / 0.5f;
    for (std::size_t i = 0; i < sparks_.size(); ++i) {
        engine::Image* img = sparks_[i].get();
        if (!img) continue;
        const engine::Vector2 d = Direction(i, sparks_.size());
        engine::Transform* t3 = img->transform();
        t3->setLocalPosition({d.x * radius * out, d.y * radius * out, 0.f});
        t3->setLocalScale({scale, scale, 1.f});
        t3->setLocalEulerAngles({0.f, 0.f, (i % 2 == 0 ? 1.f : -1.f) * 200.f * t});
        img->color.a = alpha;
    }
}

void Celebration::Update() {
    if (elapsed_ < 0.f) return;
    elapsed_ += engine::Time::deltaTime();
    if (!sounded_ && elapsed_ >= soundDelay) {
        CameraSound::Play(sound);
        sounded_ = true;
    }
    const float t = duration > 0.f ? std::min(elapsed_ / duration, 1.f) : 1.f;
    Pose(t);
    // A sound delay longer than the duration keeps the celebration running, with the sparks faded
    // out, until the sound has played.
    if (t < 1.f || !sounded_) return;
    elapsed_ = -1.f;
    ShowSparks(false);
}

void Celebration::Reflect(engine::Reflector& r) {
    r.Field("Burst", Burst);
    r.Field("sound", sound);
    r.Field("radius", radius);
    r.Field("duration", duration);
    r.Field("soundDelay", soundDelay);
    if (r.writing()) {
        bool on = playing();
        int count = plays_;
        r.Field("playing", on);
        r.Field("plays", count);
    }
    r.Method("Play", [this](const nlohmann::json&) {
        Play();
        return nlohmann::json();
    });
}
