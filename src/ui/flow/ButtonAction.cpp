/*
 * Turns a click into a method call made by name. Awake hooks the button on the same object; a
 * click plays the tap sound and calls Invoke, which resolves the target object and then passes a
 * Reflector in Invoke mode to its components until one reports the method found. OnDestroy unhooks
 * through the listener id kept by Awake.
 */
#include "ui/flow/ButtonAction.h"

#include <spdlog/spdlog.h>

#include "common/CameraSound.h"
#include "common/EventSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

void ButtonAction::Awake() {
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        listener_ = b->onClick.AddListener([this] {
            CameraSound::Play(EventSounds::Tap);
            Invoke();
        });
    else
        spdlog::error("ButtonAction on '{}' has no Button to listen to", transform()->HierarchyPath());
}

void ButtonAction::OnDestroy() {
    // Zero means that no listener was added or that it has already been removed.
    if (listener_ == 0) return;
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.RemoveListener(listener_);
    listener_ = 0;
}

engine::GameObject* ButtonAction::ResolveTarget(engine::GameObject* from, const std::string& path) {
    if (path.empty() || path == ".") return from;
    if (path.front() == '/') return engine::GameObject::Find(std::string_view(path).substr(1));
    // The nearest match wins, and at each level the ancestor's own name is tried before the path
    // below it. For the target "GameMenu" on a button inside GameMenu/Panel, the climb passes the
    // button and Panel and stops at GameMenu.
    for (engine::Transform* t = from->transform(); t; t = t->parent()) {
        if (t->gameObject()->name() == path) return t->gameObject();
        if (engine::Transform* found = t->Find(path)) return found->gameObject();
    }
    return nullptr;
}

bool ButtonAction::InvokeOn(engine::GameObject* go, const std::string& component, const std::string& method,
                            const nlohmann::json& args) {
    for (const auto& c : go->components()) {
        if (!component.empty() && c->TypeName() != component) continue;
        // The request doubles as the reply: "found" is read back from it once Reflect has run.
        // Arguments that are not an array become an empty one.
        nlohmann::json call = {{"method", method},
                               {"args", args.is_array() ? args : nlohmann::json::array()}};
        engine::Reflector r(call, engine::Reflector::Mode::Invoke, go);
        c->Reflect(r);
        if (call.value("found", false)) return true;
    }
    return false;
}

bool ButtonAction::Invoke() {
    engine::GameObject* go = ResolveTarget(gameObject(), target);
    if (!go) {
        spdlog::error("button '{}': target '{}' not found", gameObject()->name(), target);
        return false;
    }
    if (!InvokeOn(go, component, method, args)) {
        spdlog::error("button '{}': '{}' has no method '{}'", gameObject()->name(), target, method);
        return false;
    }
    return true;
}

void ButtonAction::Reflect(engine::Reflector& r) {
    r.Field("target", target);
    r.Field("component", component);
    r.Field("method", method);
    r.Field("args", args);
    r.Method("Invoke", [this](const nlohmann::json&) { return nlohmann::json(Invoke()); });
}
