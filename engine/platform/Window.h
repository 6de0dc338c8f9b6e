#pragma once
// The game's window on SDL2 with a GL ES 3.0 context: landscape, resizable, F11 or Alt+Enter
// toggles fullscreen. With `offscreen` (or SDL_VIDEODRIVER=offscreen already set) it runs on
// Mesa's EGL without a display, for tests and screenshots.
#include <SDL.h>

#include <string>

#include <glm/vec2.hpp>

namespace rr {

struct WindowOptions {
    std::string title;        ///< the app names its window
    int width = 1280;         ///< pixels
    int height = 720;         ///< pixels
    bool fullscreen = false;  ///< desktop fullscreen
    bool offscreen = false;   ///< no display: SDL's offscreen driver
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its GL context current. False, with a log line, on failure.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// Reads every waiting event: each goes to Input, and the window handles quit, resize,
    /// fullscreen keys and the app's background / foreground changes.
    void PumpEvents();
    /// What PumpEvents does with one event (tests feed events through here).
    void HandleEvent(const SDL_Event& e);
    /// Shows the frame just drawn.
    void Swap();
    /// Deletes the GL context and makes a new one current (what a phone does to an app that
    /// comes back from the background). False with a log line when none can be made.
    bool RecreateContext();
    /// True once after SDL said the context is gone or its contents were lost.
    bool TakeContextReset();

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Pixels of the GL drawable (Screen::Get() is kept equal to it).
    glm::ivec2 drawableSize() const;
    SDL_Window* sdl() const { return window_; }

private:
    void SyncScreen();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    bool contextReset_ = false;
};

}  // namespace rr
