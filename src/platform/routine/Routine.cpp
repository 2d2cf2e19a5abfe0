/*
 * Passes control between nested coroutines. Awaiting a routine makes it the root's leaf and starts
 * it at once; when it ends, control goes straight back to the routine that awaited it. The leaf is
 * the coroutine the runner resumes, so each hand-over here must update it.
 */
#include "platform/routine/Routine.h"

#include <spdlog/spdlog.h>

#include "platform/routine/RoutineClock.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    p.wait = WaitKind::None;
    if (Handle parent = p.parent) {
        // Hand control back to the routine that awaited this one, in the same frame.
        p.root->leaf = parent;
        parent.promise().wait = WaitKind::None;
        return parent;
    }
    // The outermost routine has no parent, so control returns to the caller of resume(); the frame
    // stays allocated until destroy().
    return std::noop_coroutine();
}

// The error stops here: an awaiting parent goes on as if the child had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        spdlog::error("routine ended by an error: {}", e.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    // With A awaiting B and B awaiting C, C's root is A and A's leaf becomes C.
    child.root = awaiting.promise().root;
    child.root->leaf = handle_;
    awaiting.promise().wait = WaitKind::Child;
    return handle_;  // start the child at once
}

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind) {
    h.promise().wait = kind;
    h.promise().root->leaf = h;
}
double GameTimeNow() {
    return RoutineClock::GameTime();
}
std::int64_t FrameNow() {
    return RoutineClock::Frame();
}
}  // namespace detail

}  // namespace engine
