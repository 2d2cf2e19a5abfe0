/*
 * Switches a canvas scaler between matching width and matching height as the screen's shape
 * changes. The test resizes the screen, runs a frame so that the script can set the match, then
 * lays out again to read the resulting scale.
 */
#include <gtest/gtest.h>

#include "behaviours/UIScaler.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST_F(EngineFixture, UIScalerMatchesHeightOnScreensWiderThanTheReference) {
    auto ui = InstallUi(eng());
    Screen::SetSize(540, 960);
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {540, 960};
    scaler->matchWidthOrHeight = 0.5f;
    auto* ui_scaler = go->AddComponent<UIScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.f) << "applied when created";
    EXPECT_EQ(ui_scaler->standard_width, 540.f);

    struct Step {
        int w, h;
        float match;
        float scale;
    };
    // 960/540 is wider than the reference 540/960, so height decides: 540/960 = 0.5625. The
    // tablet, 1400/1920 = 0.73 against 0.56, also goes by height: 1920/960 = 2.
    const Step steps[] = {{960, 540, 1.f, 540.f / 960.f},  // rotated: wider than the reference
                          {540, 960, 0.f, 1.f},            // back to portrait
                          {1080, 1920, 0.f, 2.f},          // same shape, bigger
                          {1400, 1920, 1.f, 2.f}};         // a tablet: wider shape
    for (const Step& s : steps) {
        Screen::SetSize(s.w, s.h);
        Frames(1);
        ui->Layout();  // headless, the frame laid out only before Update changed the match
        EXPECT_EQ(scaler->matchWidthOrHeight, s.match) << s.w << "x" << s.h;
        EXPECT_NEAR(go->GetComponent<Canvas>()->scaleFactor(), s.scale, 1e-4f) << s.w << "x" << s.h;
    }
    eng().RemoveSystem(ui.get());
    // The screen size is static, so it is put back for later tests.
    Screen::SetSize(540, 960);
}
