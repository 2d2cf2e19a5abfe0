/*
 * Measures where an object appears on the screen, or how much fog covers it, prints the result and
 * can compare it with an expected value. Both commands find the object by path, compute their
 * figure, print it, and pass it to Check only when a comparison was given. Any failure leaves
 * through ScriptRunner::Fail.
 */
#include "app/ScreenRectCommands.h"

#include <cmath>
#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenBounds.h"
#include "platform/ui/RectTransform.h"

using engine::ScriptRunner;

namespace {

engine::GameObject& Target(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) ScriptRunner::Fail("no active object at '" + path + "'");
    return *go;
}

engine::Camera& MainCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) ScriptRunner::Fail("no main camera to project through");
    return *camera;
}

// Window pixels, origin at the top-left corner: the interface and the camera both measure from the
// bottom-left, so the rectangle is turned over once here.
engine::Rect WindowRect(const std::string& path) {
    engine::GameObject& go = Target(path);
    engine::Rect r;
    // An interface object already has its rectangle in screen pixels, so the camera is needed, and
    // asked for, only in the other branch.
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        r = rect->WorldRect();
    } else {
        const auto bounds = engine::ScreenBounds::Of(go, MainCamera());
        if (!bounds) ScriptRunner::Fail("'" + path + "' draws nothing in front of the camera");
        r = *bounds;
    }
    // The top edge becomes the new y: in a window 960 high, a rectangle at y 100 with height 50
    // has yMax 150 and ends up at 810.
    r.y = static_cast<float>(engine::Screen::height()) - r.yMax();
    return r;
}

float Field(const engine::Rect& r, const std::string& name) {
    if (name == "x") return r.x;
    if (name == "y") return r.y;
    if (name == "w") return r.width;
    if (name == "h") return r.height;
    ScriptRunner::Fail("screen-rect: the field is one of x, y, w, h, not '" + name + "'");
}

// `what` opens the failure message, which reads like "screen-rect Hud/Play w >= 100 failed: actual
// 80".
void Check(const std::string& what, float actual, const std::string& op, const std::string& word) {
    const double expected = ScriptRunner::ParseNumber(word, "value");
    if (!ScriptRunner::Compare(actual, op, expected)) {
        std::ostringstream msg;
        msg << what << " " << op << " " << word << " failed: actual " << actual;
        ScriptRunner::Fail(msg.str());
    }
}

void ScreenRect(ScriptRunner& runner, const ScriptRunner::Args& a) {
    if (a.size() != 1 && a.size() != 4) ScriptRunner::Fail("usage: screen-rect PATH [x|y|w|h OP VALUE]");
    const engine::Rect r = WindowRect(a[0]);
    // Printing comes before the check, so the figures are in the output even when the run then
    // fails. They are rounded for print only; the check gets the unrounded value.
    runner.out() << std::lround(r.x) << " " << std::lround(r.y) << " " << std::lround(r.width) << " "
                 << std::lround(r.height) << "\n";
    if (a.size() == 4) Check("screen-rect " + a[0] + " " + a[1], Field(r, a[1]), a[2], a[3]);
}

void FogAt(ScriptRunner& runner, const ScriptRunner::Args& a) {
    if (a.size() != 1 && a.size() != 3) ScriptRunner::Fail("usage: fog-at PATH [OP VALUE]");
    const auto depth = engine::ScreenBounds::CentreDepth(Target(a[0]), MainCamera());
    if (!depth) ScriptRunner::Fail("'" + a[0] + "' draws nothing");
    // With fog switched off the answer is 0, whatever the depth.
    const float fog = engine::RenderSettings::fog ? engine::RenderSettings::FogFactor(*depth) : 0.f;
    runner.out() << fog << "\n";
    if (a.size() == 3) Check("fog-at " + a[0], fog, a[1], a[2]);
}

}  // namespace

void ScreenRectCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("screen-rect", [&runner](const ScriptRunner::Args& a) { ScreenRect(runner, a); });
    runner.AddCommand("fog-at", [&runner](const ScriptRunner::Args& a) { FogAt(runner, a); });
}
