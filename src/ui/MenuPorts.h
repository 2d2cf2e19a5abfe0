#pragma once
// Fills the flow's ports that the menus answer: whether a tutorial step is guiding, the
// tutorial's events and targets, and opening the reward wheel after a win.
class MenuPorts {
public:
    // After FlowPorts::InstallDefaults, which empties every port.
    static void Install();
};
