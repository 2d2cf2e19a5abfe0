#pragma once
// Fills the flow's ports that the menus answer: whether a tutorial step is guiding and the
// tutorial's events and targets.
class MenuPorts {
public:
    // After FlowPorts::InstallDefaults, which empties every port.
    static void Install();
};
