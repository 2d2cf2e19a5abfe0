#pragma once
// The device's sound as the flow switches it; without one nothing is paused.
class FlowAudio {
public:
    virtual ~FlowAudio() = default;
    // Pauses or resumes every game sound.
    virtual void PauseAll(bool /*paused*/) {}
};
