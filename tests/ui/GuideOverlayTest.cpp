/*
 * Checks two parts of the guide overlay separately: the damped closing of the spotlight circle,
 * and the forwarding of touches by PassEvent to the control it is bound to.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/tutorial/Guide.h"
#include "ui/tutorial/PassEvent.h"

using namespace engine;

namespace {

// Counts each kind of pointer event on its own, so a test can tell exactly which ones were
// forwarded.
class Control : public Component,
                public IPointerDownHandler,
                public IPointerClickHandler,
                public IDragHandler {
    PM_COMPONENT(Control)
public:
    int downs = 0, clicks = 0, drags = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnDrag(PointerEventData&) override { ++drags; }
};

using GuideOverlayTest = EngineFixture;

TEST_F(GuideOverlayTest, SpotlightShrinksSmoothlyOntoItsTarget) {
    // SmoothDamp carries its speed from step to step in velocity, so the variable must live
    // outside the loop.
    float velocity = 0.f, r = 1500.f;
    float last = r;
    int steps = 0;
    // The cap of 600 steps, ten seconds at 60 per second, ends the loop if the circle never
    // settles.
    while (std::abs(r - 100.f) > 0.5f && steps < 600) {
        r = Guide::SmoothDamp(r, 100.f, velocity, Guide::kSmoothTime, 1.f / 60.f);
        EXPECT_LE(r, last) << "the circle only closes";
        EXPECT_GE(r, 100.f) << "and never past the control";
        last = r;
        ++steps;
    }
    EXPECT_LT(steps, 120) << "settled within two seconds";
}

TEST_F(GuideOverlayTest, TouchesReachTheControlThroughTheOverlay) {
    GameObject* control = GameObject::Create("BtnPlay");
    auto* target = control->AddComponent<Control>();
    auto* pass = GameObject::Create("GuideStep1")->AddComponent<PassEvent>();
    PointerEventData e;
    pass->OnPointerDown(e);
    EXPECT_EQ(target->downs, 0) << "unbound, nothing is forwarded";
    pass->Bind(control);
    pass->OnPointerDown(e);
    pass->OnDrag(e);
    pass->OnPointerClick(e);
    EXPECT_EQ(target->downs, 1);
    EXPECT_EQ(target->drags, 1);
    EXPECT_EQ(target->clicks, 1);
    control->SetActive(false);
    pass->OnPointerDown(e);
    EXPECT_EQ(target->downs, 1) << "a hidden control takes nothing";
}

}  // namespace
