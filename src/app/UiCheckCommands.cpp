/*
 * Adds the expect-visible command, which finds an object by name and puts it through checks in
 * turn: active, wholly on the screen, not covered at its centre, and showing the wanted text if
 * one is given. The first failed check ends the command through ScriptRunner::Fail. The code after
 * each Fail uses the pointer just tested, so it relies on Fail not returning.
 */
#include "app/UiCheckCommands.h"

#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using engine::ScriptRunner;

namespace {

// Climbs from go through its parents, so a hit on a button's label counts as a hit on the button.
bool IsSelfOrChild(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Whether `a` is drawn before `b`: children draw after their parent, later siblings after earlier ones.
bool DrawnBefore(const engine::GameObject* a, const engine::GameObject* b) {
    const engine::Transform* root = b->transform();
    while (root->parent()) root = root->parent();
    // Numbers the tree under b's topmost ancestor in draw order. With a root holding A (child A1)
    // and B, the order is root 0, A 1, A1 2, B 3, so A1 is drawn before B.
    int index = 0, ia = -1, ib = -1;
    std::vector<const engine::Transform*> stack{root};
    while (!stack.empty()) {
        const engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject() == a) ia = index;
        if (t->gameObject() == b) ib = index;
        ++index;
        // Pushed last to first, so the first child is popped, and numbered, first.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    // An object under another root keeps -1 and gives false, which CheckOnScreen treats as
    // covering.
    return ia >= 0 && ib >= 0 && ia < ib;
}

void CheckOnScreen(engine::GameObject* go, const std::string& name) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) ScriptRunner::Fail("'" + name + "' is not a UI object");
    const engine::Rect r = rt->WorldRect();
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // Lets an edge stick out by up to one unit, so rounding in the layout does not fail a widget
    // that fills the screen.
    constexpr float kSlack = 1.f;
    if (r.width <= 0 || r.height <= 0 || r.x < -kSlack || r.y < -kSlack || r.xMax() > w + kSlack ||
        r.yMax() > h + kSlack)
        ScriptRunner::Fail("'" + name + "' is not wholly on the screen: [" + std::to_string(r.x) + ", " +
                           std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
                           std::to_string(r.height) + "] on " + std::to_string(static_cast<int>(w)) + " x " +
                           std::to_string(static_cast<int>(h)));
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!ui) ScriptRunner::Fail("no interface is running");
    engine::Graphic* top = ui->Raycast(r.center());
    // Nothing under the pointer means nothing covers a display-only widget either.
    // A touch target behind the widget (its panel) does not cover it; one drawn over it does.
    if (top && !IsSelfOrChild(top->gameObject(), go) && !DrawnBefore(top->gameObject(), go))
        ScriptRunner::Fail("'" + name + "' is covered at its centre by '" +
                           top->transform()->HierarchyPath() + "'");
}

void CheckText(engine::GameObject* go, const std::string& name, const std::string& wanted) {
    std::vector<engine::Text*> texts;
    go->GetComponentsInChildren(texts);
    for (engine::Text* t : texts) {
        // Hidden texts are skipped, and a match must also have laid-out glyphs: a string that is
        // set but produces nothing to draw does not pass.
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (t->richText().PlainText().find(wanted) != std::string::npos && !t->layout().glyphs.empty())
            return;
    }
    ScriptRunner::Fail("'" + name + "' shows no drawn text \"" + wanted + "\"");
}

}  // namespace

void UiCheckCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("expect-visible", [](const ScriptRunner::Args& a) {
        if (a.empty() || a.size() > 2) ScriptRunner::Fail("usage: expect-visible TARGET [\"TEXT\"]");
        engine::GameObject* go = engine::GameObject::Find(a[0]);
        if (!go || !go->activeInHierarchy()) ScriptRunner::Fail("'" + a[0] + "' is not shown");
        CheckOnScreen(go, a[0]);
        if (a.size() == 2) {
            std::string wanted = a[1];
            // Strips one pair of surrounding quotes if the argument still carries them; a lone
            // quote is left as it is.
            if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"')
                wanted = wanted.substr(1, wanted.size() - 2);
            CheckText(go, a[0], wanted);
        }
    });
}
