#include "ui/MenuPorts.h"

#include "ui/FlowPorts.h"
#include "ui/GameMenu.h"
#include "ui/GuideManager.h"
#include "ui/SpinWheel.h"

void MenuPorts::Install() {
    FlowPorts& p = FlowPorts::Get();
    p.IsGuiding = [] { return GuideManager::Instance().IsGuiding; };
    p.GuideEvent = [](const std::string& e) { GuideManager::Instance().OnGuideEvent(e); };
    p.RegisterGuideTarget = [](const std::string& name, engine::GameObject* target) {
        GuideManager::Instance().RegisterGuideObject(name, target);
    };
    // The wheel panel may not have been shown yet, so its component is looked up on the panel.
    p.InitSpinWheel = [](int baseCoins, int baseDiamonds, FlowPorts::Callback onClose) {
        GameMenu* menu = GameMenu::Live();
        SpinWheel* wheel =
            menu && menu->SpinWheelPanel ? menu->SpinWheelPanel->GetComponent<SpinWheel>() : nullptr;
        if (wheel != nullptr) wheel->Init(baseCoins, baseDiamonds, std::move(onClose), SpinOrigin::LevelWin);
    };
}
