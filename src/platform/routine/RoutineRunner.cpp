/*
 * Keeps the started routines in a list and resumes, in start order, those whose wait is over. Each
 * entry holds the outermost coroutine; a pass reaches the innermost one through its leaf and tests
 * that one's wait. Stop and StopAllOf only mark entries while passDepth_ is above 0, since
 * destroying a frame that is still running is undefined; the outermost Start or Pass then calls
 * Compact.
 */
#include "platform/routine/RoutineRunner.h"

#include <algorithm>

#include "platform/routine/ObjectSlot.h"
#include "platform/routine/RoutineClock.h"

namespace engine {

namespace {
bool IsReady(const Routine::promise_type& leaf, bool endOfFrame) {
    switch (leaf.wait) {
        case WaitKind::Seconds:
            // resumeAt is absolute: a 0.5 s wait begun at 2.0 is over in the first ordinary pass
            // at 2.5 or later.
            return !endOfFrame && leaf.resumeAt <= RoutineClock::GameTime();
        case WaitKind::NextFrame:
            // Strictly later: a routine suspended in frame 10 is ready from frame 11, not in
            // another pass of frame 10.
            return !endOfFrame && RoutineClock::Frame() > leaf.frame;
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::Until:
            return !endOfFrame && leaf.until && leaf.until();
        case WaitKind::None:
        case WaitKind::Child:
            return false;
    }
    return false;
}
}  // namespace

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, std::shared_ptr<ObjectSlot> host) {
    if (!routine.valid() || routine.done()) return {};
    Routine::Handle h = routine.release();
    // Passes resume through the leaf, which is the routine itself until it awaits another.
    h.promise().leaf = h;
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, h, std::move(host)});
    ++passDepth_;
    h.resume();  // run up to the first wait, like a direct call
    --passDepth_;
    if (h.promise().done) needsCompact_ = true;
    if (passDepth_ == 0 && needsCompact_) Compact();
    // The handle is returned even if the routine has already ended; IsRunning then gives false.
    return RoutineHandle{id};
}

// Ids start at 1, so an empty handle matches no entry.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) {
            e.stopped = true;
            needsCompact_ = true;
        }
    if (passDepth_ == 0) Compact();
}

void RoutineRunner::StopAllOf(const ObjectSlot* host) {
    for (auto& e : entries_)
        if (e.host.get() == host) {
            e.stopped = true;
            needsCompact_ = true;
        }
    if (passDepth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.stopped && !e.root.promise().done && e.host && e.host->target;
    return false;
}

void RoutineRunner::ResumeFrame() {
    Pass(false);
}
void RoutineRunner::ResumeEndOfFrame() {
    Pass(true);
}

void RoutineRunner::Pass(bool endOfFrame) {
    ++passDepth_;
    // Routines started during the pass run their first part in Start and wait for the next pass.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.root.promise().done) continue;
        if (!e.host || !e.host->target) {
            e.stopped = true;
            needsCompact_ = true;
            continue;
        }
        Routine::Handle root = e.root;
        Routine::Handle leaf = root.promise().leaf;
        if (!IsReady(leaf.promise(), endOfFrame)) continue;
        // A running coroutine has no wait, so a pass nested inside this resume skips it.
        leaf.promise().wait = WaitKind::None;
        leaf.promise().until = nullptr;
        leaf.resume();  // may start routines and so grow entries_: `e` is not used after this
        if (root.promise().done) needsCompact_ = true;
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompact_) Compact();
}

void RoutineRunner::Compact() {
    needsCompact_ = false;
    // Move the finished entries out before destroying their frames: destroying a frame
    // runs destructors that may stop or start routines.
    std::vector<Routine::Handle> dead;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](Entry& e) {
        // Entries whose host died since the last pass are dropped here too, although nothing
        // marked them.
        if (e.stopped || e.root.promise().done || !e.host || !e.host->target) {
            dead.push_back(e.root);
            return true;
        }
        return false;
    });
    entries_.erase(it, entries_.end());
    // Only roots are destroyed here: an awaited temporary lives in its parent's frame and goes
    // with it.
    for (auto h : dead) h.destroy();
}

size_t RoutineRunner::activeCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.stopped && !e.root.promise().done && e.host && e.host->target;
    }));
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e.stopped = true;
    Compact();
}

}  // namespace engine
