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

    // Holds the clock at `epochSeconds` until it is moved or released.
    static void Set(double epochSeconds);
    // Moves the clock by `seconds` (negative goes back); a held clock stays held.
    static void Advance(double seconds);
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
