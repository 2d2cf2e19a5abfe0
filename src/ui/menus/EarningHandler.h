#pragma once
// The main menu's idle-earnings widget: counts the cycles that passed (also while
// the game was closed) every frame it is shown, fills its two bars and collects
// the bank, through the multiplier panel when the bank is large.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class EarningHandler : public engine::Component {
    PM_COMPONENT(EarningHandler)
public:
    engine::Ref<engine::Image> ImgPBSmall;  // the running cycle
    engine::Ref<engine::Image> ImgPBBig;    // the bank against its cap
    engine::Ref<engine::Text> TextCoinCount;

    void CalculateEarning();
    void OnClickGetEarning();

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};
