#pragma once
// The one wall clock of the game: idle earnings, the once-a-day configuration
// download and analytics stamps read it here, so tests and the driver can set
// it (it then stands still until moved) or move it ("clock +86400").
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class WallClock {
public:
    // Seconds since the Unix epoch (UTC), with sub-second resolution.
    static double Now();
    static std::int64_t NowSeconds();
    // The local calendar time now, and its offset from UTC in seconds.
    static std::tm LocalTime();
    static std::int64_t LocalOffsetSeconds();
    // The local date now, "YYYY-MM-DD".
    static std::string LocalDate();

    // The calendar the clock can show: 0001-01-01 00:00 to 9999-12-31 23:59:59 UTC.
    // Every time sum of the game stays exact in 64-bit ticks inside it.
    static constexpr double kEarliest = -62135596800.0;
    static constexpr double kLatest = 253402300799.0;
    static bool InRange(double epochSeconds);

    // Holds the clock at `epochSeconds` until it is moved or released. A time outside
    // the calendar is refused with one warning and the clock stays where it was
    // (false): a broken clock must not count as years of idle time.
    static bool Set(double epochSeconds);
    // Moves the clock by `seconds` (negative goes back); a held clock stays held.
    // Refused like Set when it would leave the calendar.
    static bool Advance(double seconds);
    // Follows the system clock again, with no offset.
    static void Release();
    static bool held() { return held_; }

private:
    static double SystemNow();
    static inline bool held_ = false;
    static inline double heldAt_ = 0;
    static inline double offset_ = 0;
};

}  // namespace engine
