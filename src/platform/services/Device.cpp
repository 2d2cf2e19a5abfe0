/*
 * Turns requests into calls on SDL, the running engine or the screen settings. The store page goes
 * through OpenURL, so it is recorded like other URLs.
 */
#include "platform/services/Device.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/input/Screen.h"

namespace engine {

bool Device::OpenURL(const std::string& url) {
    if (url.empty()) {
        spdlog::warn("OpenURL called without a URL");
        return false;
    }
    // Recorded before the launch, so a URL whose launch fails is in the list too.
    opened_.push_back(url);
    spdlog::info("open url {}", url);
    // With launching off, recording the URL counts as success.
    if (!launch_) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::error("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool Device::OpenStorePage() {
    const std::string url = Settings::GetString("storePageUrl");
    if (url.empty()) {
        spdlog::error("no store page: the setting storePageUrl is empty");
        return false;
    }
    return OpenURL(url);
}

void Device::Quit() {
    // Without a current engine there is nothing to end and the call does nothing.
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

void Device::KeepScreenAwake(bool awake) {
    Screen::setSleepTimeout(awake ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting);
}

}  // namespace engine
