#pragma once
// PM_ASSERT(condition, message): checks an internal invariant, something only
// a bug in our own code can break (never bad input, which is handled and
// logged). Active in debug and sanitizer builds, where a broken invariant logs
// the condition, the message and the place, then aborts; release builds do not
// evaluate the condition at all.
#if !defined(NDEBUG) || defined(PM_ASSERTS)
#define PM_ASSERTS_ACTIVE 1
#define PM_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define PM_ASSERTS_ACTIVE 0
#define PM_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine
