#pragma once
// Binds a button of a UI prefab to an operation of a game component. On click it
// sounds the tap and runs the named method (registered in the component's Reflect with r.Method) of
// the target object's component, with the given arguments:
//   { "type": "ButtonAction", "target": "GameMenu", "method": "Play", "args": [] }
// The target is looked up at click time, so a button in one prefab can reach a
// controller in the prefab around it: a relative path is tried from the button's
// own object and then from each ancestor in turn; "/A/B" starts at a scene root;
// an empty target is the button's own object.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class Button;
}

class ButtonAction : public engine::Component {
    PM_COMPONENT(ButtonAction)
public:
    std::string target;
    // Type name of the component to call; empty: the first component that has the method.
    std::string component;
    std::string method;
    nlohmann::json args = nlohmann::json::array();

    // Runs the bound method now; false (and one error line) when the target or method is missing.
    bool Invoke();
    // The object the target path names, seen from `from`.
    static engine::GameObject* ResolveTarget(engine::GameObject* from, const std::string& path);
    // Runs `method` on a component of `go` (of type `component` if given); false when none has it.
    static bool InvokeOn(engine::GameObject* go, const std::string& component, const std::string& method,
                         const nlohmann::json& args);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
