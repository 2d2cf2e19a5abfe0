/*
 * Puts the overlay of a guiding step on screen for GuideManager and takes it away again. The panel
 * is the manager's overlay host from Awake to OnDestroy; ShowGuide instantiates the step's prefab
 * and ties its PassEvent and Guide to the target control.
 */
#include "ui/tutorial/GuidePanel.h"

#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "ui/tutorial/Guide.h"
#include "ui/tutorial/GuideManager.h"
#include "ui/tutorial/PassEvent.h"

void GuidePanel::Awake() {
    GuideManager::Instance().SetOverlayHost(this);
}

// The manager is a static that outlives the panel, so its raw host pointer has to be cleared here.
void GuidePanel::OnDestroy() {
    GuideManager::Instance().SetOverlayHost(nullptr);
}

void GuidePanel::ShowGuide(const GuideStaticData& step, engine::GameObject* target) {
    auto prefab = engine::Resources::LoadPrefab(step.GuidePrefabPath);
    if (!prefab) {
        spdlog::error("tutorial step {}: overlay '{}' not found", step.Id, step.GuidePrefabPath);
        return;
    }
    gameObject()->SetActive(true);
    engine::GameObject* overlay = engine::Instantiate(*prefab, transform());
    overlay->transform()->setLocalPosition({0, 0, 0});
    guideObject = engine::Ref<engine::GameObject>(overlay);
    overlay->SetActive(true);
    // A missing target is logged but the overlay still appears; PassEvent then has no control to
    // forward touches to.
    if (target == nullptr) spdlog::error("tutorial step {}: no control registered for it", step.Id);
    if (auto* pass = overlay->GetComponent<PassEvent>()) pass->Bind(target);
    if (auto* guide = overlay->GetComponent<Guide>())
        guide->control = engine::Ref<engine::RectTransform>(
            target ? target->GetComponent<engine::RectTransform>() : nullptr);
}

void GuidePanel::HideGuide() {
    if (engine::GameObject* overlay = guideObject.get()) engine::Object::Destroy(overlay);
    guideObject = nullptr;
}

void GuidePanel::Reflect(engine::Reflector& r) {
    r.Field("guideObject", guideObject);
}
