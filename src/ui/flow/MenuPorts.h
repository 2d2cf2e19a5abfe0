#pragma once
// Installs the flow's tutorial, which the menus answer: whether a tutorial step is guiding and the
// tutorial's events and targets.
class MenuPorts {
public:
    // After FlowPorts::InstallDefaults, which removes every part.
    static void Install();
};
