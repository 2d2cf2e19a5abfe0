#pragma once
// A fingerprint of a run: every event raised on the bus with the frame it was
// raised in, and the saved game at the end. Two runs with the same seed,
// settings and script must give the same digest.
#include <cstdint>
#include <string>
#include <string_view>

struct RunDigest {
    std::uint64_t events = 0;
    std::uint64_t eventHash = 14695981039346656037ull;  // FNV-1a
    std::string saveHash;

    void AddEvent(std::string_view name, long frame);
    std::string EventHash() const;
    // The saved game as the driver sees it (UserData and the flow's fields), hashed.
    static std::string HashSavedGame();
    static std::string Hex(std::uint64_t value);
};
