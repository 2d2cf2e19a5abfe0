#pragma once
// Shows and removes the tutorial overlay (the guide panel of the menus).
#include "data/GuideStaticData.h"
#include "platform/core/GameObject.h"

class GuideOverlayHost {
public:
    virtual ~GuideOverlayHost() = default;
    // `target` is the control registered for the step (none when nothing registered it).
    virtual void ShowGuide(const GuideStaticData& step, engine::GameObject* target) = 0;
    virtual void HideGuide() = 0;
};
