#pragma once
// The background music object (tagged "BGMusic"): it survives scene loads, and
// a reloaded scene's copy does not make a second one.
#include "platform/core/Component.h"

class BGMusic : public engine::Component {
    PM_COMPONENT(BGMusic)
public:
    static constexpr const char* kTag = "BGMusic";

protected:
    void Start() override;
};
