#pragma once
// The tutorial in this program: the guide manager's steps, events and targets.
#include "ui/flow/FlowTutorial.h"

class GuideTutorial final : public FlowTutorial {
public:
    bool IsGuiding() const override;
    void GuideEvent(const std::string& event) override;
    void RegisterGuideTarget(const std::string& name, engine::GameObject* target) override;
};
