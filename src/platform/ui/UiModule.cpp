/*
 * Makes the UI component types known to the component registry and attaches a new UI system to an
 * engine. Installing does both, while registration can also be called by itself when no running UI
 * is needed.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiComponents() {
    // A new UI component type needs its own line here, as nothing in this list is discovered
    // automatically.
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
    ComponentRegistry::Register<LayoutElement>();
    ComponentRegistry::Register<ContentSizeFitter>();
}

std::unique_ptr<UiSystem> InstallUi(Engine& engine) {
    // Registration comes first, so the types are already known when the system joins the engine.
    RegisterUiComponents();
    auto ui = std::make_unique<UiSystem>();
    // The engine gets a plain pointer while the returned unique_ptr keeps ownership, so dropping
    // the result would destroy the system at once.
    engine.AddSystem(ui.get());
    return ui;
}

}  // namespace engine
