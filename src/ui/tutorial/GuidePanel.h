#pragma once
// The flow's tutorial panel: creates the overlay of a guiding step over the
// spotlighted control and removes it when the step finishes.
#include "platform/core/Component.h"
#include "ui/tutorial/GuideOverlayHost.h"

class GuidePanel : public engine::Component, public GuideOverlayHost {
    PM_COMPONENT(GuidePanel)
public:
    engine::Ref<engine::GameObject> guideObject;  // the overlay shown last

    void ShowGuide(const GuideStaticData& step, engine::GameObject* target) override;
    void HideGuide() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
