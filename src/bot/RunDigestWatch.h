#pragma once
// Keeps a run's digest while it plays: every event raised on the bus, numbered
// by the frame it was raised in. One watch at a time (the bus has one observer);
// the bot's session, a recording and a replay each number their frames the same
// way, so their digests compare.
#include "bot/RunDigest.h"

class RunDigestWatch {
public:
    RunDigestWatch();
    ~RunDigestWatch();
    RunDigestWatch(const RunDigestWatch&) = delete;
    RunDigestWatch& operator=(const RunDigestWatch&) = delete;

    // After each frame.
    void NextFrame() { ++frame_; }
    long frame() const { return frame_; }
    // The digest so far, with the saved game hashed as it stands now.
    RunDigest Digest() const;

private:
    RunDigest digest_;
    long frame_ = 0;
};
