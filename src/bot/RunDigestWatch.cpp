/*
 * Feeds each raised event's name and the current frame number into a digest for as long as the
 * watch lives.
 */
#include "bot/RunDigestWatch.h"

#include "common/EventDispatcher.h"

RunDigestWatch::RunDigestWatch() {
    EventDispatcher::Controller().SetRaiseObserver(
        [this](std::string_view name) { digest_.AddEvent(name, frame_); });
}

RunDigestWatch::~RunDigestWatch() {
    // The observer captured this object's address, so it must not outlive it.
    EventDispatcher::Controller().SetRaiseObserver(nullptr);
}

RunDigest RunDigestWatch::Digest() const {
    RunDigest d = digest_;
    d.saveHash = RunDigest::HashSavedGame();
    return d;
}
