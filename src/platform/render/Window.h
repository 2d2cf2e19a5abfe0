#pragma once
// The program's SDL window with its OpenGL 3.3 core context (WebGL 2 in the browser): portrait and
// phone-shaped by default, resizable. With SDL_VIDEODRIVER=offscreen it has
// no display but the same context, so the renderer works on machines
// without one.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title{};
    bool resizable = true;
};

class Window {
public:
    // Null (and a log line) when SDL video or the GL context cannot be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    void DrawableSize(int& width, int& height) const;
    // In the browser: the window takes the size the page gives its canvas now (nothing elsewhere).
    void FollowPage();
    void SetTitle(const std::string& title);
    // True with the offscreen video driver: nothing is shown.
    bool offscreen() const { return offscreen_; }

    // Parses "WxH" (e.g. "540x960"); false leaves width and height untouched.
    static bool ParseSize(std::string_view text, int& width, int& height);

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
};

}  // namespace engine
