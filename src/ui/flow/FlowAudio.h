#pragma once
// The device's sound as the flow switches it. The program's is ListenerAudio; NullFlowAudio
// pauses nothing.
class FlowAudio {
public:
    virtual ~FlowAudio() = default;
    // Pauses or resumes every game sound.
    virtual void PauseAll(bool paused) = 0;
};
