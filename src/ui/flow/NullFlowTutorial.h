#pragma once
// No tutorial: nothing is guiding, and its events and targets go nowhere.
#include "ui/flow/FlowTutorial.h"

class NullFlowTutorial : public FlowTutorial {
public:
    bool IsGuiding() const override { return false; }
    void GuideEvent(const std::string&) override {}
    void RegisterGuideTarget(const std::string&, engine::GameObject*) override {}
};
