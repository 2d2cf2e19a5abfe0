#pragma once
// The tutorial as the flow sees it: whether a step is guiding, the events that move it on
// and the objects its steps point at. The program's is GuideTutorial (MenuPorts installs it);
// NullFlowTutorial never guides.
#include <string>

namespace engine {
class GameObject;
}

class FlowTutorial {
public:
    virtual ~FlowTutorial() = default;
    virtual bool IsGuiding() const = 0;
    virtual void GuideEvent(const std::string& event) = 0;
    virtual void RegisterGuideTarget(const std::string& name, engine::GameObject* target) = 0;
};
