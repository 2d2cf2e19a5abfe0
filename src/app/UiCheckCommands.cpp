#include "app/UiCheckCommands.h"

#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/DrawnCheck.h"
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
        if (t->richText().PlainText().find(wanted) != std::string::npos && !t->layout().glyphs.empty())
            return;
    }
    ScriptRunner::Fail("'" + name + "' shows no drawn text \"" + wanted + "\"");
}

}  // namespace

std::vector<std::string> UiCheckCommands::Lint(const PixelSource& pixels) {
    if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
    std::vector<std::uint8_t> rgba;
    engine::ScreenLint::Pixels frame{&rgba, 0, 0};
    const bool drawn = pixels && pixels(rgba, frame.width, frame.height);
    return engine::ScreenLint::Run(drawn ? &frame : nullptr);
}

void UiCheckCommands::Register(ScriptRunner& runner, PixelSource pixels) {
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
            if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"')
                wanted = wanted.substr(1, wanted.size() - 2);
            CheckText(go, a[0], wanted);
        }
    });
}
