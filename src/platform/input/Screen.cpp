#include "platform/input/Screen.h"

#include <SDL.h>

namespace engine {

void Screen::SetSize(int w, int h) {
    if (w > 0) width_ = w;
    if (h > 0) height_ = h;
}

void Screen::setSleepTimeout(int value) {
    sleepTimeout_ = value;
    // Without a video subsystem (headless) these calls do nothing.
    if (value == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
