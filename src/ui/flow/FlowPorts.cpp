#include "ui/flow/FlowPorts.h"

namespace {

// The installed part, or the interface's own do-nothing one.
template <class Part>
Part& InstalledOr(const std::unique_ptr<Part>& part) {
    static Part none;
    return part ? *part : none;
}

}  // namespace

FlowPorts& FlowPorts::Get() {
    static FlowPorts ports;
    return ports;
}

void FlowPorts::Reset() {
    Get() = FlowPorts{};
}

FlowBattle& FlowPorts::battle() const {
    return InstalledOr(battle_);
}

FlowSavedGame& FlowPorts::savedGame() const {
    return InstalledOr(savedGame_);
}

FlowAds& FlowPorts::ads() const {
    return InstalledOr(ads_);
}

FlowTutorial& FlowPorts::tutorial() const {
    return InstalledOr(tutorial_);
}

FlowAudio& FlowPorts::audio() const {
    return InstalledOr(audio_);
}

FlowWheel& FlowPorts::wheel() const {
    return InstalledOr(wheel_);
}
