#include "ui/flow/MenuPorts.h"

#include "ui/flow/FlowPorts.h"
#include "ui/tutorial/GuideManager.h"

namespace {

class GuideTutorial final : public FlowTutorial {
public:
    bool IsGuiding() const override { return GuideManager::Instance().IsGuiding; }
    void GuideEvent(const std::string& e) override { GuideManager::Instance().OnGuideEvent(e); }
    void RegisterGuideTarget(const std::string& name, engine::GameObject* target) override {
        GuideManager::Instance().RegisterGuideObject(name, target);
    }
};

}  // namespace

void MenuPorts::Install() {
    FlowPorts::Get().Install(std::make_unique<GuideTutorial>());
}
