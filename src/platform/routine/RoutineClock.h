#pragma once
// The game clock that routines wait on. The engine hands it over when it
// starts (game time and frame count); until then both read 0.
#include <cstdint>

namespace engine {

class RoutineClock {
public:
    using TimeFn = double (*)();
    using FrameFn = std::int64_t (*)();
    static void Set(TimeFn gameTime, FrameFn frame) {
        gameTime_ = gameTime;
        frame_ = frame;
    }
    static double GameTime() { return gameTime_ ? gameTime_() : 0.0; }
    static std::int64_t Frame() { return frame_ ? frame_() : 0; }

private:
    static inline TimeFn gameTime_ = nullptr;
    static inline FrameFn frame_ = nullptr;
};

}  // namespace engine
