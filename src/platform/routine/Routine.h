#pragma once
// Waiting routines: C++20 coroutines hosted by a component and resumed by the
// engine once per frame (or at the end of the frame). Every wait is in game time,
// so nothing advances while the time scale is 0.
//
//   Routine Blink(float s) { co_await WaitForSeconds{s}; ...; co_await NextFrame{}; }
//   StartRoutine(Blink(0.5f));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class RoutineRunner;

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // The wait this coroutine is suspended on (only for the innermost one).
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;          // Seconds: game time to resume at
        std::int64_t frame = 0;       // NextFrame: frame of suspension
        std::function<bool()> until;  // Until: resume once true
        // Nesting: the routine awaiting this one, and the outermost routine.
        Handle parent;
        promise_type* root = this;
        Handle leaf;  // only meaningful on the root: the innermost suspended routine
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.promise().done; }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it inside this one (started at once) until it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind);
double GameTimeNow();
std::int64_t FrameNow();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }  // even 0 s waits for the next resumption
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAt = detail::GameTimeNow() + seconds;
        detail::SuspendOn(h, WaitKind::Seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().frame = detail::FrameNow();
        detail::SuspendOn(h, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes once `condition()` holds, checked every frame (`co_await WaitUntil{[&] { return done; }}`).
// The condition must be trivially copyable: it captures by reference, `this`, pointers or plain
// values. GCC 12 copies the operand of a co_await bit by bit and destroys both copies, so an
// operand that owns memory (a std::function, a captured string or shared_ptr) would be freed
// twice; a condition that needs such state names it outside (`std::ref(check)` is fine).
template <class Condition>
requires std::is_trivially_copyable_v<Condition> && std::is_invocable_r_v<bool, const Condition&>
struct WaitUntil {
    Condition condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().until = condition;  // the promise's own copy, made where nothing duplicates it
        detail::SuspendOn(h, WaitKind::Until);
    }
    void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
