#include "platform/audio/AudioListener.h"
#include "ui/FlowPorts.h"

// The parts of the program the flow reaches. Ports whose part is not linked into
// this program stay empty; the flow treats an empty port as "nothing to do" (an
// interstitial that is not there completes at once, a video that cannot start
// shows nothing and changes nothing).
void FlowPorts::InstallDefaults() {
    FlowPorts& p = Get();
    p = FlowPorts{};
    p.PauseAllAudio = [](bool paused) { engine::AudioListener::setPause(paused); };
}
