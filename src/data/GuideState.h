#pragma once

// Progress of one tutorial step; stored as its int value.
enum class GuideState {
    Deactive = 0,      // waiting for its predecessor
    Active = 1,        // waiting for its trigger event
    Guiding = 2,       // overlay shown
    Finished = 3,      // done for good
    WaitFinished = 4,  // completed, its chain not closed yet
};
