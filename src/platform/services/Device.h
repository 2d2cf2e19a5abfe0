#pragma once
// The phone platform's services on the desktop: open a URL (in the browser),
// open the store page (the "storePageUrl" setting), quit, keep the screen
// awake. Every URL is recorded; the browser is only launched when the
// program allows it (a desktop run with a window), so tests never open one.
#include <string>
#include <vector>

namespace engine {

class Device {
public:
    // False for an empty URL, or when the launch failed.
    static bool OpenURL(const std::string& url);
    // False (and a log line) when no store page is configured.
    static bool OpenStorePage();
    // Asks the running engine to end after this frame.
    static void Quit();
    static void KeepScreenAwake(bool awake = true);

    static const std::vector<std::string>& openedUrls() { return opened_; }
    static void ClearRecording() { opened_.clear(); }
    static void SetLaunchUrls(bool launch) { launch_ = launch; }

private:
    static inline std::vector<std::string> opened_;
    static inline bool launch_ = false;
};

}  // namespace engine
