/*
 * Runs the settings panel on the flags in GameFlow's player state: the voice and shake buttons
 * flip a flag, save, redraw the icons from the flags and log the new value. The voice flag takes
 * effect by pausing the audio listener, which Start also does so that the current setting applies
 * before any click. Erasing all data passes through the ConfirmEmpty object when there is one and
 * ends in a scene reload.
 */
#include "ui/menus/SettingMenu.h"

#include "common/GameFlow.h"
#include "common/Texts.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/core/Settings.h"
#include "platform/services/Device.h"
#include "platform/storage/KeyValueStore.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"

namespace {
void Log(std::string_view name, std::string_view key, bool value) {
    MenuAds::Log(std::string(name), {std::string(key), value ? "True" : "False"});
}
// The save goes through GameMenu, so without a live one a toggle changes only the state in memory.
void Save() {
    if (GameMenu* menu = GameMenu::Live()) menu->SetPlayerData();
}
}  // namespace

void SettingMenu::Start() {
    ShowImages();
    if (GameFlow* flow = GameFlow::Instance) engine::AudioListener::setPause(!flow->player.EnableVoice);
    if (auto* confirm = ConfirmEmpty.get()) confirm->SetActive(false);
}

void SettingMenu::ShowImages() {
    GameFlow* flow = GameFlow::Instance;
    // With no GameFlow both flags read as on, so the panel shows the enabled sprites.
    const bool voice = flow == nullptr || flow->player.EnableVoice;
    const bool shake = flow == nullptr || flow->player.EnableShake;
    if (auto* img = ImgVoice.get()) img->SetSpritePath(voice ? SpriteVoiceOn : SpriteVoiceOff);
    if (auto* img = ImgShake.get()) img->SetSpritePath(shake ? SpriteShakeOn : SpriteShakeOff);
    // Personalised ads cannot be switched off here.
    if (auto* img = ImgPersonalizedAd.get()) img->SetSpritePath(SpriteAdOn);
}

void SettingMenu::OnClickBtnVoice() {
    GameFlow& flow = GameFlow::Current();
    flow.player.EnableVoice = !flow.player.EnableVoice;
    Save();
    engine::AudioListener::setPause(!flow.player.EnableVoice);
    ShowImages();
    Log(Texts::StatisticsEventVoiceState, "enableState", flow.player.EnableVoice);
}

void SettingMenu::OnClickBtnShake() {
    GameFlow& flow = GameFlow::Current();
    flow.player.EnableShake = !flow.player.EnableShake;
    Save();
    ShowImages();
    Log(Texts::StatisticsEventShakeState, "enableShake", flow.player.EnableShake);
}

void SettingMenu::OnClickLinkPP() {
    engine::Device::OpenURL(engine::Settings::GetString("privacyPolicyUrl"));
}

void SettingMenu::OnClickLinkUA() {
    engine::Device::OpenURL(engine::Settings::GetString("userAgreementUrl"));
}

void SettingMenu::OnClickPersonalizedAd() {
    ShowImages();
}

void SettingMenu::OnClickEmptyAllData() {
    // With no confirmation object to show, the erase goes ahead at once.
    if (auto* confirm = ConfirmEmpty.get()) {
        confirm->SetActive(true);
        return;
    }
    OnClickConfirmEmpty();
}

void SettingMenu::OnClickCancelEmpty() {
    if (auto* confirm = ConfirmEmpty.get()) confirm->SetActive(false);
}

void SettingMenu::OnClickConfirmEmpty() {
    // The deletion has to come first: GetPlayerDatas run before it would read the old progress
    // again.
    engine::KeyValueStore::Instance().DeleteAll();
    // The progress held in memory is read again from the empty store, so the save made while
    // the scene unloads writes a new player's values instead of bringing the old ones back.
    if (GameMenu* menu = GameMenu::Live()) menu->GetPlayerDatas();
    if (engine::Engine* e = engine::Engine::Current()) e->ReloadScene();
}

void SettingMenu::OnClickClose() {
    gameObject()->SetActive(false);
}

void SettingMenu::Reflect(engine::Reflector& r) {
    r.Field("ImgVoice", ImgVoice);
    r.Field("ImgShake", ImgShake);
    r.Field("ImgPersonalizedAd", ImgPersonalizedAd);
    r.Field("ConfirmEmpty", ConfirmEmpty);
    r.Field("SpriteVoiceOn", SpriteVoiceOn);
    r.Field("SpriteVoiceOff", SpriteVoiceOff);
    r.Field("SpriteShakeOn", SpriteShakeOn);
    r.Field("SpriteShakeOff", SpriteShakeOff);
    r.Field("SpriteAdOn", SpriteAdOn);
    r.Field("SpriteAdOff", SpriteAdOff);
    // Each wrapper copies fn, because bind's parameter is gone by the time the method is called,
    // and it ignores its JSON argument and returns a null value. The handlers hold a bare this, so
    // they may be called only while the panel exists.
    auto bind = [&r](const char* name, auto fn) {
        r.Method(name, [fn](const nlohmann::json&) {
            fn();
            return nlohmann::json();
        });
    };
    bind("OnClickBtnVoice", [this] { OnClickBtnVoice(); });
    bind("OnClickBtnShake", [this] { OnClickBtnShake(); });
    bind("OnClickLinkPP", [this] { OnClickLinkPP(); });
    bind("OnClickLinkUA", [this] { OnClickLinkUA(); });
    bind("OnClickPersonalizedAd", [this] { OnClickPersonalizedAd(); });
    bind("OnClickEmptyAllData", [this] { OnClickEmptyAllData(); });
    bind("OnClickConfirmEmpty", [this] { OnClickConfirmEmpty(); });
    bind("OnClickCancelEmpty", [this] { OnClickCancelEmpty(); });
    bind("OnClickClose", [this] { OnClickClose(); });
}
