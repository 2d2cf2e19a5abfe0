#pragma once
// The game's sound in this program: the audio listener pauses and resumes every source.
#include "ui/flow/FlowAudio.h"

class ListenerAudio final : public FlowAudio {
public:
    void PauseAll(bool paused) override;
};
