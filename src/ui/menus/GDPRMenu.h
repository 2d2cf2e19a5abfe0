#pragma once
// The consent panel shown before the first game where consent is needed: its text
// links to the user agreement ("UA") and the privacy policy ("PP"); Start gives
// consent, Close quits (playing requires consent).
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class GDPRMenu : public engine::Component {
    PM_COMPONENT(GDPRMenu)
public:
    engine::Ref<engine::Text> TextLink;

    void OnLinkClicked(const std::string& name);
    void OnClickStart();
    void OnClickClose();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int linkListener_ = 0;
};
