#pragma once
// The size of the drawing surface in pixels and the screen sleep time-out.
// Headless runs keep the configured size so that layout and input agree.
namespace engine {

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Set by the window (and by tests that simulate a resize).
    static void SetSize(int w, int h);

    // SleepTimeout::NeverSleep keeps the display awake (the screen saver is disabled).
    static int sleepTimeout() { return sleepTimeout_; }
    static void setSleepTimeout(int value);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 160.f;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace engine
