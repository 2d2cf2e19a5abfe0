/*
 * Adds script commands that test the running UI and fail the script with a readable message when a
 * check does not hold. The handlers check their argument count, bring the UI layout up to date and
 * then measure in screen pixels, so no rectangle or glyph is judged on an old layout. The expect
 * commands look their objects up by path. Code after a ScriptRunner::Fail call uses the value just
 * tested, so it relies on Fail not returning.
 */
#include "app/UiCheckCommands.h"

#include <spdlog/fmt/fmt.h>

#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenBounds.h"
#include "platform/ui/DrawnCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenLint.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using engine::ScriptRunner;

namespace {

void CheckDrawn(engine::GameObject* go, const std::string& name) {
    if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
    const engine::DrawnCheck seen = engine::DrawnCheck::Of(go);
    if (!seen.drawn) ScriptRunner::Fail("'" + name + "' is not drawn: " + seen.reason);
}

void CheckText(engine::GameObject* go, const std::string& name, const std::string& wanted) {
    std::vector<engine::Text*> texts;
    go->GetComponentsInChildren(texts);
    for (engine::Text* t : texts) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        // Matches a part of the plain text, so "Play" is found in "Play now". The glyph test
        // rejects a text that holds the words but has laid out nothing, which is why CheckDrawn,
        // with its Layout, has to run before this.
        if (t->richText().PlainText().find(wanted) != std::string::npos && !t->layout().glyphs.empty())
            return;
    }
    ScriptRunner::Fail("'" + name + "' shows no drawn text \"" + wanted + "\"");
}

engine::RectTransform* ShownRect(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go || !go->activeInHierarchy()) ScriptRunner::Fail("'" + path + "' is not shown");
    auto* rt = engine::RectTransform::Of(go);
    if (!rt) ScriptRunner::Fail("'" + path + "' is not a UI object");
    return rt;
}

// Where a widget points: its pivot on screen (a tutorial hand's fingertip, a pointer's tip).
engine::Vector2 PivotOnScreen(const engine::RectTransform& rt) {
    engine::Vector3 c[4];  // bottom-left, top-left, top-right, bottom-right
    rt.GetWorldCorners(c);
    // Goes from the bottom-left corner along the bottom edge by pivot.x and up the left edge by
    // pivot.y, so a rotated widget works too. With corners at (100, 50), (300, 50) and (100, 90),
    // a pivot of (0.5, 1) gives (200, 90).
    const engine::Vector3 p = c[0] + (c[3] - c[0]) * rt.pivot.x + (c[1] - c[0]) * rt.pivot.y;
    return {p.x, p.y};
}

// A UI object's rectangle, or where a 3D object's renderers fall on screen through the main camera
// (both in pixels from the bottom-left corner).
engine::Rect ShownOrProjectedRect(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    // A path that is absent or inactive skips this branch and reaches ShownRect, which fails with
    // "is not shown".
    if (go && go->activeInHierarchy() && !engine::RectTransform::Of(go)) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) ScriptRunner::Fail("no main camera to project '" + path + "' through");
        const auto bounds = engine::ScreenBounds::Of(*go, *camera);
        if (!bounds) ScriptRunner::Fail("'" + path + "' draws nothing in front of the camera");
        return *bounds;
    }
    return ShownRect(path)->WorldRect();
}

std::string Describe(const engine::Rect& r) {
    return fmt::format("[{:.0f}, {:.0f}, {:.0f} x {:.0f}]", r.x, r.y, r.width, r.height);
}

}  // namespace

std::vector<std::string> UiCheckCommands::Lint(const PixelSource& pixels) {
    if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
    std::vector<std::uint8_t> rgba;
    engine::ScreenLint::Pixels frame{&rgba, 0, 0};
    // With an empty source, or one that returns false, Run gets null instead of a frame. The frame
    // points at rgba, so both have to live until Run returns.
    const bool drawn = pixels && pixels(rgba, frame.width, frame.height);
    return engine::ScreenLint::Run(drawn ? &frame : nullptr);
}

void UiCheckCommands::Register(ScriptRunner& runner, PixelSource pixels) {
    // The command keeps its own copy of the pixel source but only a reference to the runner, which
    // has to outlive it.
    runner.AddCommand("lint-screen", [&runner, pixels](const ScriptRunner::Args& a) {
        if (!a.empty()) ScriptRunner::Fail("usage: lint-screen");
        const std::vector<std::string> faults = Lint(pixels);
        for (const std::string& f : faults) runner.out() << "lint-screen: " << f << "\n";
        if (!faults.empty())
            ScriptRunner::Fail("lint-screen found " + std::to_string(faults.size()) + " fault(s)");
    });
    runner.AddCommand("expect-visible", [](const ScriptRunner::Args& a) {
        if (a.empty() || a.size() > 2) ScriptRunner::Fail("usage: expect-visible TARGET [\"TEXT\"]");
        engine::GameObject* go = engine::GameObject::Find(a[0]);
        if (!go || !go->activeInHierarchy()) ScriptRunner::Fail("'" + a[0] + "' is not shown");
        CheckDrawn(go, a[0]);
        if (a.size() == 2) {
            std::string wanted = a[1];
            // Strips one pair of quotes: a quoted Play is 6 characters long, and substr(1, 4)
            // leaves the word. The size test keeps a lone quote mark from counting as both ends.
            if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"')
                wanted = wanted.substr(1, wanted.size() - 2);
            CheckText(go, a[0], wanted);
        }
    });
    runner.AddCommand("expect-points-at", [](const ScriptRunner::Args& a) {
        if (a.size() != 2) ScriptRunner::Fail("usage: expect-points-at POINTER TARGET");
        if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
        const engine::Vector2 tip = PivotOnScreen(*ShownRect(a[0]));
        const engine::Rect target = ShownOrProjectedRect(a[1]);
        if (!target.Contains(tip))
            ScriptRunner::Fail(fmt::format("'{}' points at ({:.0f}, {:.0f}), outside '{}' {}", a[0], tip.x,
                                           tip.y, a[1], Describe(target)));
    });
    runner.AddCommand("expect-apart", [](const ScriptRunner::Args& a) {
        if (a.size() != 2) ScriptRunner::Fail("usage: expect-apart A B");
        if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
        const engine::Rect ra = ShownOrProjectedRect(a[0]), rb = ShownOrProjectedRect(a[1]);
        const engine::Rect both = ra.Intersect(rb);
        // Sides that only touch do not count: spans of 0 to 100 and 100 to 200 share a width of 0,
        // so the check passes.
        if (both.width > 0 && both.height > 0)
            ScriptRunner::Fail(
                fmt::format("'{}' {} overlaps '{}' {}", a[0], Describe(ra), a[1], Describe(rb)));
    });
}
