/*
 * Forwards the flow's tutorial questions, events and targets to the single GuideManager instance,
 * keeping no state here, so its callers share one tutorial.
 */
#include "ui/flow/GuideTutorial.h"

#include "ui/tutorial/GuideManager.h"

bool GuideTutorial::IsGuiding() const {
    return GuideManager::Instance().IsGuiding;
}

void GuideTutorial::GuideEvent(const std::string& event) {
    GuideManager::Instance().OnGuideEvent(event);
}

void GuideTutorial::RegisterGuideTarget(const std::string& name, engine::GameObject* target) {
    GuideManager::Instance().RegisterGuideObject(name, target);
}
