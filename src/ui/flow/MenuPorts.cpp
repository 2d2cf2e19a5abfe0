/*
 * Replaces only the tutorial port; ownership passes to FlowPorts.
 */
#include "ui/flow/MenuPorts.h"

#include "ui/flow/FlowPorts.h"
#include "ui/flow/GuideTutorial.h"

void MenuPorts::Install() {
    FlowPorts::Get().Install(std::make_unique<GuideTutorial>());
}
