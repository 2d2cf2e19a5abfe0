/*
 * Drives the battle HUD from two sides: events from the dispatcher show and hide its parts, while
 * Update polls the battle each frame for the power-up fills. Awake subscribes and OnDestroy
 * unsubscribes, so the dispatcher holds this panel's listeners only for its lifetime. The flow
 * calls InitImage, ShowBattleInfo and PlayBossWarnint directly. Automatic fire is read from and
 * written to the saved game, and the button's picture follows that value.
 */
#include "ui/hud/BattleHUDPanel.h"

#include <algorithm>

#include "common/CameraSound.h"
#include "common/EventDispatcher.h"
#include "common/EventSounds.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "ui/flow/FlowPorts.h"

void BattleHUDPanel::Awake() {
    Subscribe(true);
    FlowTutorial& tutorial = FlowPorts::Get().tutorial();
    tutorial.RegisterGuideTarget("PlayCtrlPanel", PlayCtrlPanel.get());
    tutorial.RegisterGuideTarget("AUTOFireBtn", BtnAUTOFire.get());
    // The timers start hidden; each appears on its enter event and goes on its exit event.
    SetGroup(GroupInfinityAmmo, false);
    SetGroup(GroupRapidReload, false);
    SetGroup(GroupFence, false);
}

void BattleHUDPanel::Start() {
    ShowAutoFire();
}

void BattleHUDPanel::OnDestroy() {
    Subscribe(false);
}

void BattleHUDPanel::Subscribe(bool on) {
    using H = BattleHUDPanel;
    // One list serves both adding and removing, so an event added below is also unsubscribed on
    // destruction.
    auto bind = [&](std::string_view ev, void (H::*fn)()) {
        if (on)
            EventDispatcher::AddEventListener(ev, this, fn);
        else
            EventDispatcher::RemoveEventListener(ev, this, fn);
    };
    bind(Texts::EventOnHPLost, &H::OnHPLost);
    bind(Texts::EventOnHeadShot, &H::OnHeadShot);
    bind(Texts::EventOnEnterInfinityAmmo, &H::OnEnterInfinityAmmo);
    bind(Texts::EventOnExitInfinityAmmo, &H::OnExitInfinityAmmo);
    bind(Texts::EventOnEnterRapidReload, &H::OnEnterRapidReload);
    bind(Texts::EventOnExitRapidReload, &H::OnExitRapidReload);
    bind(Texts::EventOnEnterFence, &H::OnEnterFence);
    bind(Texts::EventOnExitFence, &H::OnExitFence);
}

void BattleHUDPanel::SetGroup(const engine::Ref<engine::GameObject>& group, bool on) {
    if (group) group->SetActive(on);
}

// With start 10 and duration 8, the fill at 12 is 1 - 2/8 = 0.75; at 20 it would be -0.25 and is
// clamped to 0. A duration of zero or less gives 0 and avoids the division.
float BattleHUDPanel::RemainingFill(float now, float start, float duration) {
    if (duration <= 0.f) return 0.f;
    return std::clamp(1.f - (now - start) / duration, 0.f, 1.f);
}

void BattleHUDPanel::Update() {
    const FlowBattle& battle = FlowPorts::Get().battle();
    // The order must match the kinds of PowerUpTimer: 0 infinity ammo, 1 rapid reload, 2 fence.
    const engine::Ref<engine::Image>* images[3] = {&ImgInfinityAmmo, &ImgRapidReload, &ImgFence};
    const float now = engine::Time::time();
    for (int kind = 0; kind < 3; ++kind) {
        float start = 0.f, duration = 0.f;
        // The timer call comes first because it fills in start and duration. An inactive power-up
        // leaves its image's fill untouched.
        if (battle.PowerUpTimer(kind, start, duration) && *images[kind])
            (*images[kind])->fillAmount = RemainingFill(now, start, duration);
    }
}

void BattleHUDPanel::OnHeadShot() {
    if (auto prefab = engine::Resources::LoadPrefab(HeadShotPrefab)) {
        engine::GameObject* pop = engine::Instantiate(*prefab, transform());
        // Above the aim, below the level numbers: where the eyes already are.
        pop->transform()->setLocalPosition({0.f, 260.f, 0.f});
        // Each head shot makes its own pop-up with its own 2 s life, so quick kills can show
        // several at once.
        engine::Object::Destroy(pop, 2.f);
    }
}

void BattleHUDPanel::OnHPLost() {
    if (auto prefab = engine::Resources::LoadPrefab(ImgHPLostPrefab)) {
        engine::GameObject* pop = engine::Instantiate(*prefab, transform());
        pop->transform()->setLocalPosition({0.f, 0.f, 0.f});
        engine::Object::Destroy(pop, 2.f);
    }
    if (HurtAnim) {
        // Stopped first so that a hit during a running flash starts the flash over.
        HurtAnim->Stop();
        HurtAnim->Play("HurtFlash");
    }
}

void BattleHUDPanel::InitImage() {
    // The clip is stopped before the alpha is cleared, so a flash still running cannot bring the
    // tint back.
    if (HurtAnim) HurtAnim->Stop();
    if (ImgHurt) ImgHurt->color.a = 0.f;
    if (BossWarning) BossWarning->SetActive(false);
    // Brings back what ShowBattleInfo(false) hid.
    ShowBattleInfo(true);
}

void BattleHUDPanel::ShowBattleInfo(bool show) {
    for (const auto& info : BattleInfo) SetGroup(info, show);
    // A boss beaten within its warning's 3 s would leave the band across the win panel.
    if (!show) SetGroup(BossWarning, false);
}

void BattleHUDPanel::PlayBossWarnint() {
    if (!BossWarning) return;
    BossWarning->SetActive(true);
    CameraSound::Play(EventSounds::BossWarning);
    // The timer captures its own copy of the reference and not the panel, so it can fire after the
    // panel is gone; the check inside covers a band that no longer exists.
    auto warning = BossWarning;
    TimerDelay::Schedule(3.f, [warning] {
        if (warning) warning->SetActive(false);
    });
}

void BattleHUDPanel::ShowAutoFire() {
    const bool on = FlowPorts::Get().savedGame().GetAutoFire();
    // Needs both pictures: with fewer than two paths the image stays as it is, and neither index
    // can run past the list.
    if (ImgAUTOFire && SpriteAUTOFire.size() >= 2) ImgAUTOFire->SetSpritePath(SpriteAUTOFire[on ? 0 : 1]);
}

void BattleHUDPanel::OnClickBtnAUTOFire() {
    FlowSavedGame& saved = FlowPorts::Get().savedGame();
    saved.SetAutoFire(!saved.GetAutoFire());
    // Comes after the save because it reads the value back from the saved game.
    ShowAutoFire();
    FlowPorts::Get().tutorial().GuideEvent("ClickAUTOFire");
}

void BattleHUDPanel::Reflect(engine::Reflector& r) {
    r.Field("SpriteAUTOFire", SpriteAUTOFire);
    r.Field("ImgAUTOFire", ImgAUTOFire);
    r.Field("BtnAUTOFire", BtnAUTOFire);
    r.Field("PlayCtrlPanel", PlayCtrlPanel);
    r.Field("ImgHPLostPrefab", ImgHPLostPrefab);
    r.Field("HeadShotPrefab", HeadShotPrefab);
    r.Field("BossWarning", BossWarning);
    r.Field("ImgHurt", ImgHurt);
    r.Field("HurtAnim", HurtAnim);
    r.Field("GroupInfinityAmmo", GroupInfinityAmmo);
    r.Field("GroupRapidReload", GroupRapidReload);
    r.Field("GroupFence", GroupFence);
    r.Field("ImgInfinityAmmo", ImgInfinityAmmo);
    r.Field("ImgRapidReload", ImgRapidReload);
    r.Field("ImgFence", ImgFence);
    r.Field("BattleInfo", BattleInfo);
    // Makes the click handler callable by name; the arguments are ignored and the result is a null
    // JSON value.
    r.Method("OnClickBtnAUTOFire", [this](const nlohmann::json&) {
        OnClickBtnAUTOFire();
        return nlohmann::json();
    });
}
