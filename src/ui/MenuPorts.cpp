/*
 * Answers three of the flow's ports from GuideManager; the instance is looked up inside each call,
 * so nothing is captured at install time.
 */
#include "ui/MenuPorts.h"

#include "ui/FlowPorts.h"
#include "ui/GuideManager.h"

void MenuPorts::Install() {
    FlowPorts& p = FlowPorts::Get();
    p.IsGuiding = [] { return GuideManager::Instance().IsGuiding; };
    p.GuideEvent = [](const std::string& e) { GuideManager::Instance().OnGuideEvent(e); };
    p.RegisterGuideTarget = [](const std::string& name, engine::GameObject* target) {
        GuideManager::Instance().RegisterGuideObject(name, target);
    };
}
