/*
 * Drains SDL's event queue on each Poll and routes every event by kind. Quit, window and app-state
 * events act directly on Engine or Screen, while mouse, finger and key events are translated into
 * InputEvents and queued through Input::Enqueue. Positions are converted with the Screen size
 * known at that moment, so a resize earlier in the queue already affects the events behind it.
 */
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
    // Letters and digits map by offset: SDLK_c lies 2 past SDLK_a and becomes KeyCode::A plus 2.
    // This relies on KeyCode keeping A to Z, and Alpha0 to Alpha9, contiguous and in order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back button
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Other buttons get -1, which Handle drops before anything is queued.
        default:
            return -1;
    }
}

// SDL window coordinates have their origin at the top-left.
Vector2 FromWindow(int x, int y) {
    // Pixel rows run from 0 to height - 1, hence the extra 1: at height 960, y = 0 becomes 959 and
    // y = 959 becomes 0.
    return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)};
}

// Finger coordinates are normalized to the window, origin top-left.
Vector2 FromFinger(float x, float y) {
    // Here y is a fraction, so it is flipped before scaling: on a 540 by 960 screen, (0.5, 0.25)
    // becomes (270, 720).
    return {x * static_cast<float>(Screen::width()), (1.f - y) * static_cast<float>(Screen::height())};
}

void Push(InputEvent::Type type, Vector2 pos, int id, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.type = type;
    e.position = pos;
    e.id = id;
    e.key = key;
    Input::Enqueue(e);
}

void HandleWindow(const SDL_WindowEvent& w) {
    Engine* e = Engine::Current();
    switch (w.event) {
        // SDL sends this for size changes made by the program as well as by the user, so Screen
        // follows both.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetSize(w.data1, w.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (e) e->SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (e) e->SetApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (e) e->SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (e) e->SetApplicationPaused(false);
            break;
        default:
            break;
    }
}

// A phone sends the app to the background and back; desktops never do.
void HandleAppState(bool background) {
    // Pause and focus change together, in opposite directions: going to the background pauses and
    // takes focus away, coming back undoes both.
    if (Engine* e = Engine::Current()) {
        e->SetApplicationPaused(background);
        e->SetApplicationFocus(!background);
    }
}

// Lists what still gets through while live input is off. A new case in Handle that isn't player
// input has to be added here too, or it is lost during a replay.
bool IsWindowOrAppEvent(Uint32 type) {
    return type == SDL_QUIT || type == SDL_WINDOWEVENT || type == SDL_APP_WILLENTERBACKGROUND ||
           type == SDL_APP_DIDENTERFOREGROUND;
}

void Handle(const SDL_Event& ev) {
    using T = InputEvent::Type;
    switch (ev.type) {
        case SDL_QUIT:
            if (Engine* e = Engine::Current()) e->RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(ev.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            HandleAppState(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            HandleAppState(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int b = MapButton(ev.button.button); b >= 0)
                Push(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                     FromWindow(ev.button.x, ev.button.y), b);
            break;
        case SDL_MOUSEMOTION:
            Push(T::PointerMove, FromWindow(ev.motion.x, ev.motion.y), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const T t = ev.type == SDL_FINGERDOWN ? T::TouchDown
                        : ev.type == SDL_FINGERUP ? T::TouchUp
                                                  : T::TouchMove;
            Push(t, FromFinger(ev.tfinger.x, ev.tfinger.y), static_cast<int>(ev.tfinger.fingerId));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL repeat SDL_KEYDOWN; skipping the repeats leaves one KeyDown per
            // press.
            if (ev.key.repeat) break;
            if (KeyCode k = MapKey(ev.key.keysym.sym); k != KeyCode::None)
                Push(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {0, 0}, 0, k);
            break;
        default:
            break;
    }
}

}  // namespace

void SdlInputBackend::Poll() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event ev;
    // SDL_PollEvent removes the event before the filter looks at it, so dropped input is gone for
    // good and doesn't surface when forwarding is switched on again.
    while (SDL_PollEvent(&ev))
        if (forwardInput_ || IsWindowOrAppEvent(ev.type)) Handle(ev);
}

}  // namespace engine
