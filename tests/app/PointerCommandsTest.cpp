/*
 * Drives the pointer script commands against a real canvas and counts the clicks its one button
 * receives. Each test passes script text to Run, which registers the commands on a new runner and
 * gives back the script's result, 0 when it passed and 1 when a command failed. The output stream
 * is shared by the runs of a test, so a message is searched for in everything printed so far. The
 * click count is likewise carried from run to run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/PointerCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// A 540x960 screen with a canvas holding one button, fed from scripted input the
// way the program runs.
class PointerCommandsTest : public EngineFixture {
protected:
    int clicks = 0;
    std::ostringstream out;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<UiSystem> ui;

    void SetUp() override {
        EngineFixture::SetUp();
        input = InstallInput(eng(), false);
        ui = InstallUi(eng());
        Screen::SetSize(540, 960);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {540, 960};
        GameObject* btn = GameObject::Create("BtnPlay", canvas->transform());
        auto* rt = btn->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 80};
        // The reference size equals the screen size, so canvas units are pixels. The button's
        // centre falls at x 540 / 2 = 270 and y 960 / 2 - 300 = 180, and it covers x 170 to 370
        // and y 140 to 220.
        rt->setAnchoredPosition({0, -300});
        btn->AddComponent<Image>();
        btn->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }
    void TearDown() override {
        // The engine lets go of both systems before they are freed, and its own teardown comes
        // last.
        eng().RemoveSystem(ui.get());
        eng().RemoveSystem(input.get());
        ui.reset();
        input.reset();
        EngineFixture::TearDown();
    }
    int Run(const std::string& script) {
        ScriptRunner runner(eng(), out);
        PointerCommands::Register(runner);
        return runner.RunText(script, "ui.pmscript");
    }
};
}  // namespace

TEST_F(PointerCommandsTest, TapByNameByPathAndByPointReachesTheButton) {
    const Vector2 centre = PointerCommands::Resolve("BtnPlay");
    EXPECT_NEAR(centre.x, 270.f, 0.5f);
    EXPECT_NEAR(centre.y, 180.f, 0.5f);
    ASSERT_EQ(Run("tap BtnPlay\ntap Canvas/BtnPlay\ntap 270,180\ntap 20,900\n"), 0) << out.str();
    EXPECT_EQ(clicks, 3) << "the tap far from the button clicks nothing";
}

TEST_F(PointerCommandsTest, PressReleaseAndDragOffTheButton) {
    ASSERT_EQ(Run("press BtnPlay\nrelease\n"), 0) << out.str();
    EXPECT_EQ(clicks, 1);
    // The drag starts on the button and ends at y 700, far above its top edge at 220, so the count
    // stays at 1.
    ASSERT_EQ(Run("drag BtnPlay 270,700 5\n"), 0) << out.str();
    EXPECT_EQ(clicks, 1) << "a press that ends elsewhere is no click";
}

TEST_F(PointerCommandsTest, BadTargetsFailTheScript) {
    EXPECT_EQ(Run("tap NoSuchButton\n"), 1);
    EXPECT_NE(out.str().find("no active object named 'NoSuchButton'"), std::string::npos) << out.str();
    // A second object of the same name under the canvas makes the bare name ambiguous, and the tap
    // is refused rather than given to either of them.
    GameObject::Create("BtnPlay", GameObject::Find("Canvas")->transform())->AddComponent<RectTransform>();
    EXPECT_EQ(Run("tap BtnPlay\n"), 1);
    EXPECT_NE(out.str().find("names 2 objects"), std::string::npos) << out.str();
    EXPECT_EQ(Run("drag 1,1 2,2 zero\n"), 1);
}

TEST_F(PointerCommandsTest, ATapOrPressOnAControlThatIsNotDrawnFailsWithTheReason) {
    GameObject::Find("BtnPlay")->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Run("tap BtnPlay\n"), 1);
    EXPECT_NE(out.str().find("tap 'BtnPlay': not drawn: faded out (alpha 0.00)"), std::string::npos)
        << out.str();
    EXPECT_EQ(Run("press BtnPlay\n"), 1);
    EXPECT_NE(out.str().find("press 'BtnPlay': not drawn"), std::string::npos) << out.str();
    EXPECT_EQ(clicks, 0) << "no pointer went down on a control a player cannot see";
    ASSERT_EQ(Run("tap 270,180\n"), 0) << "a point is pressed as it is: " << out.str();
    EXPECT_EQ(clicks, 1) << "the invisible button still takes a tap at its point, as the screen routes it";
}
