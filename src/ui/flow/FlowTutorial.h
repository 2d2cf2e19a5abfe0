#pragma once
// The tutorial as the flow sees it: whether a step is guiding, the events that move it on
// and the objects its steps point at. Without one nothing is guiding.
#include <string>

namespace engine {
class GameObject;
}

class FlowTutorial {
public:
    virtual ~FlowTutorial() = default;
    virtual bool IsGuiding() const { return false; }
    virtual void GuideEvent(const std::string& /*event*/) {}
    virtual void RegisterGuideTarget(const std::string& /*name*/, engine::GameObject* /*target*/) {}
};
