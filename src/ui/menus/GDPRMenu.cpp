/*
 * Connects the consent text's links to their pages and turns the two buttons into consent or
 * quitting. Awake and OnDestroy pair the link listener through its stored id.
 */
#include "ui/menus/GDPRMenu.h"

#include "platform/core/Reflector.h"
#include "platform/core/Settings.h"
#include "platform/services/Device.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"

void GDPRMenu::Awake() {
    if (auto* text = TextLink.get())
        linkListener_ =
            text->onLinkClicked.AddListener([this](const std::string& name) { OnLinkClicked(name); });
}

void GDPRMenu::OnDestroy() {
    // The listener captures this, so it must go before the component does; an id of 0 means none
    // was added.
    if (auto* text = TextLink.get(); text && linkListener_ != 0)
        text->onLinkClicked.RemoveListener(linkListener_);
}

void GDPRMenu::OnLinkClicked(const std::string& name) {
    // A link name other than these two does nothing.
    if (name == "UA") engine::Device::OpenURL(engine::Settings::GetString("userAgreementUrl"));
    if (name == "PP") engine::Device::OpenURL(engine::Settings::GetString("privacyPolicyUrl"));
}

void GDPRMenu::OnClickStart() {
    FlowAds& ads = FlowPorts::Get().ads();
    // The ads are told even without a live menu. The player's flag is set before SetPlayerData, so
    // that call sees the consent.
    ads.SetPersonalizedAdAgree(true);
    if (GameMenu* menu = GameMenu::Live()) {
        menu->player.IsGDPRAgreed = true;
        ads.SdkLog("LogGdprAgree", {});
        menu->SetPlayerData();
    }
    gameObject()->SetActive(false);
}

// Quits without touching IsGDPRAgreed, so no consent is recorded.
void GDPRMenu::OnClickClose() {
    gameObject()->SetActive(false);
    engine::Device::Quit();
}

void GDPRMenu::Reflect(engine::Reflector& r) {
    r.Field("TextLink", TextLink);
    r.Method("OnClickStart", [this](const nlohmann::json&) {
        OnClickStart();
        return nlohmann::json();
    });
    r.Method("OnClickClose", [this](const nlohmann::json&) {
        OnClickClose();
        return nlohmann::json();
    });
    r.Method("OnLinkClicked", [this](const nlohmann::json& args) {
        // Expects the link name as the first argument; at() throws when there is none.
        OnLinkClicked(args.at(0).get<std::string>());
        return nlohmann::json();
    });
}
