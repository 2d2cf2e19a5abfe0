/*
 * Turns script words into injected pointer and key events and steps the engine between them, so
 * that each stage of a gesture gets a frame of its own. The commands settle their arguments first
 * and then feed the current input system's ScriptedInput. Pressing commands go through PressPoint,
 * which insists on a drawn target; drag and release go through Resolve, which asks only for a
 * rectangle. Errors end in ScriptRunner::Fail, which does not return, so the code after a check
 * relies on what it checked.
 */
#include "app/PointerCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/DrawnCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {
[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

ScriptedInput& Injector() {
    InputSystem* input = InputSystem::current();
    if (!input) Fail("no input system to inject pointer events into");
    return input->scripted();
}

// False means the text is no point, and the callers then look it up as an object. Both halves must
// be consumed whole: "10, 20" passes because stof skips the space and counts it, while "1,2,3"
// fails because stof stops after one of the three characters in "2,3".
bool ParsePoint(const std::string& text, Vector2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        out.x = std::stof(text.substr(0, comma), &a);
        out.y = std::stof(text.substr(comma + 1), &b);
        return a == comma && b == text.size() - comma - 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Every active object with this name, so that a name that is not unique is refused.
void CollectNamed(GameObject* go, const std::string& name, std::vector<GameObject*>& out) {
    // An inactive object ends the walk for its whole subtree, since nothing below it can be active
    // in the hierarchy.
    if (!go->activeInHierarchy()) return;
    if (go->name() == name) out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectNamed(child->gameObject(), name, out);
}

GameObject* FindTarget(const std::string& target) {
    // A slash marks a path, which goes to the engine's own lookup; a bare name is searched through
    // the whole scene so that duplicates can be counted.
    if (target.find('/') != std::string::npos) {
        if (GameObject* go = GameObject::Find(target)) return go;
        Fail("no active object at '" + target + "'");
    }
    std::vector<GameObject*> roots, found;
    Engine::Current()->scene().GetRootObjects(roots);
    for (GameObject* r : roots) CollectNamed(r, target, found);
    if (found.empty()) Fail("no active object named '" + target + "'");
    if (found.size() > 1)
        Fail("'" + target + "' names " + std::to_string(found.size()) + " objects; use a path");
    return found.front();
}

// A key by the name on it: Escape (the phone's back gesture), Return, Space, F12, a letter or a digit.
KeyCode KeyNamed(const std::string& name) {
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"Escape", KeyCode::Escape},       {"Return", KeyCode::Return}, {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},       {"F12", KeyCode::F12}};
    for (const auto& [text, key] : kNamed)
        if (name == text) return key;
    // Letters and digits rely on KeyCode numbering each group in sequence: "C" becomes A + 2.
    // Lower-case letters are refused.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    Fail("key: no key named '" + name + "' (Escape, Return, Space, Backspace, Tab, F12, A-Z, 0-9)");
}

int FrameCount(const std::string& word) {
    const double n = ScriptRunner::ParseNumber(word, "frame count");
    // 2.5 is refused because its floor is 2. The upper bound also keeps the cast to int in range.
    if (n < 1 || n > 100000 || n != std::floor(n))
        Fail("frame count must be a whole number from 1, got '" + word + "'");
    return static_cast<int>(n);
}
}  // namespace

// Takes the centre of the whole rectangle, with no layout pass and no test that the object is
// drawn, unlike PressPoint.
Vector2 PointerCommands::Resolve(const std::string& target) {
    Vector2 p;
    if (ParsePoint(target, p)) return p;
    GameObject* go = FindTarget(target);
    auto* rect = go->GetComponent<RectTransform>();
    if (!rect) Fail("'" + target + "' is not a UI object (it has no RectTransform)");
    return rect->WorldRect().center();
}

Vector2 PointerCommands::PressPoint(const std::string& command, const std::string& target) {
    Vector2 p;
    if (ParsePoint(target, p)) return p;
    GameObject* go = FindTarget(target);
    // Layout comes before the drawn check, so that the check works on current rectangles even if
    // the script has changed the interface since the last frame.
    if (UiSystem* ui = UiSystem::current()) ui->Layout();
    const DrawnCheck seen = DrawnCheck::Of(go);
    if (!seen.drawn) Fail(command + " '" + target + "': not drawn: " + seen.reason);
    return seen.centre;
}

void PointerCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("tap", [&runner](const ScriptRunner::Args& a) {
        if (a.size() != 1) Fail("usage: tap TARGET");
        // The target is settled before anything is injected, so a bad one fails the script without
        // leaving the pointer down.
        const Vector2 p = PressPoint("tap", a[0]);
        Injector().PointerMove(p);
        Injector().PointerDown(p);
        // The press gets its own frame before the release; otherwise both would reach the game in
        // one frame.
        runner.engine().Frame();
        Injector().PointerUp(p);
        runner.engine().Frame();
    });
    runner.AddCommand("press", [&runner](const ScriptRunner::Args& a) {
        if (a.size() != 1) Fail("usage: press TARGET");
        const Vector2 p = PressPoint("press", a[0]);
        Injector().PointerMove(p);
        Injector().PointerDown(p);
        runner.engine().Frame();
    });
    runner.AddCommand("release", [&runner](const ScriptRunner::Args& a) {
        if (a.size() > 1) Fail("usage: release [TARGET]");
        const Vector2 p = a.empty() ? Input::mousePosition() : Resolve(a[0]);
        Injector().PointerUp(p);
        runner.engine().Frame();
    });
    runner.AddCommand("key", [&runner](const ScriptRunner::Args& a) {
        if (a.size() != 1) Fail("usage: key NAME");
        const KeyCode key = KeyNamed(a[0]);
        Injector().KeyDown(key);
        runner.engine().Frame();
        Injector().KeyUp(key);
        runner.engine().Frame();
    });
    runner.AddCommand("drag", [&runner](const ScriptRunner::Args& a) {
        if (a.size() != 3) Fail("usage: drag FROM TO FRAMES");
        const Vector2 from = Resolve(a[0]), to = Resolve(a[1]);
        const int frames = FrameCount(a[2]);
        Injector().PointerMove(from);
        Injector().PointerDown(from);
        runner.engine().Frame();
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 makes the last factor exactly 1: from x 0 to x 100 over 4 frames the
            // pointer stops at 25, 50, 75 and 100, so it is already at the end point when
            // released.
            Injector().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            runner.engine().Frame();
        }
        Injector().PointerUp(to);
        runner.engine().Frame();
    });
}
