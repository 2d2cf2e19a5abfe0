#pragma once
// The settings panel: sound, vibration and personalised-ad toggles, the legal
// documents, and erasing every saved value (the game restarts as a new player).
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class SettingMenu : public engine::Component {
    PM_COMPONENT(SettingMenu)
public:
    engine::Ref<engine::Image> ImgVoice, ImgShake, ImgPersonalizedAd;
    // A confirmation shown before everything is erased.
    engine::Ref<engine::GameObject> ConfirmEmpty;

    std::string SpriteVoiceOn = "UIAssets/settings_voiced";
    std::string SpriteVoiceOff = "UIAssets/settings_silence";
    std::string SpriteShakeOn = "UIAssets/settings_vibrates";
    std::string SpriteShakeOff = "UIAssets/settings_vibrates_off";
    std::string SpriteAdOn = "UIAssets/setting_on";
    std::string SpriteAdOff = "UIAssets/setting_off";

    void OnClickBtnVoice();
    void OnClickBtnShake();
    void OnClickLinkPP();
    void OnClickLinkUA();
    void OnClickPersonalizedAd();
    // Asks first; OnClickConfirmEmpty erases.
    void OnClickEmptyAllData();
    void OnClickConfirmEmpty();
    void OnClickCancelEmpty();
    void OnClickClose();

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;

private:
    void ShowImages();
};
