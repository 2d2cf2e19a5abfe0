#include "ui/flow/FlowPorts.h"

#include "ui/flow/HelperAds.h"
#include "ui/flow/ListenerAudio.h"
#include "ui/flow/NullFlowAds.h"
#include "ui/flow/NullFlowAudio.h"
#include "ui/flow/NullFlowBattle.h"
#include "ui/flow/NullFlowSavedGame.h"
#include "ui/flow/NullFlowTutorial.h"
#include "ui/flow/NullFlowWheel.h"
#include "ui/flow/StoredSavedGame.h"
#include "ui/flow/WorldFlowBattle.h"

FlowPorts::FlowPorts()
    : battle_(std::make_unique<NullFlowBattle>()),
      savedGame_(std::make_unique<NullFlowSavedGame>()),
      ads_(std::make_unique<NullFlowAds>()),
      tutorial_(std::make_unique<NullFlowTutorial>()),
      audio_(std::make_unique<NullFlowAudio>()),
      wheel_(std::make_unique<NullFlowWheel>()) {}

FlowPorts& FlowPorts::Get() {
    static FlowPorts ports;
    return ports;
}

void FlowPorts::Reset() {
    Get() = FlowPorts{};
}

// The parts of the program the flow reaches: the battle world, the saved game, the advertising
// and analytics wrappers and the audio listener. The tutorial is installed by its own module
// (MenuPorts); the reward wheel lives in the win panel, so the null wheel stays.
void FlowPorts::InstallDefaults() {
    Reset();
    FlowPorts& p = Get();
    p.Install(std::make_unique<WorldFlowBattle>());
    p.Install(std::make_unique<StoredSavedGame>());
    p.Install(std::make_unique<HelperAds>());
    p.Install(std::make_unique<ListenerAudio>());
}

FlowBattle& FlowPorts::battle() const {
    return *battle_;
}

FlowSavedGame& FlowPorts::savedGame() const {
    return *savedGame_;
}

FlowAds& FlowPorts::ads() const {
    return *ads_;
}

FlowTutorial& FlowPorts::tutorial() const {
    return *tutorial_;
}

FlowAudio& FlowPorts::audio() const {
    return *audio_;
}

FlowWheel& FlowPorts::wheel() const {
    return *wheel_;
}
