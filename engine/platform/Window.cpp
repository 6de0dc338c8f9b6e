#include "engine/platform/Window.h"

#include <cstdlib>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace rr {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o) {
    if (window_) return true;
    if (o.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A phone's back key would otherwise end the activity, and the game with it, from the middle
    // of a drive. Trapped, it arrives as a plain key (SDL_SCANCODE_AC_BACK) that nothing in the
    // game answers: quitting stays with the main menu's exit dialog.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the 3D picture has its own buffers; the UI needs none
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Debug("window: no vertical sync here; the frame rate cap paces frames");
    fullscreen_ = o.fullscreen;
    SyncScreen();
    return true;
}

// Each handle is cleared once released, so the destructor finds nothing left to do after an
// explicit Close.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Catches a size change that arrived without an event, before the next frame is drawn.
    SyncScreen();
}

void Window::HandleEvent(const SDL_Event& e) {
    Input::ProcessEvent(e);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: Screen::Get().quitRequested = true; break;
        // Either half of going away pauses (a phone may deliver only the second); the system may
        // kill the app any time after, so the pause hooks make every saved key durable there.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: AppLifecycle::Set(AppLifecycle::Background, true); break;
        case SDL_APP_DIDENTERFOREGROUND: AppLifecycle::Set(AppLifecycle::Background, false); break;
        case SDL_APP_LOWMEMORY: AppLifecycle::LowMemory(); break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET: contextReset_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: SyncScreen(); break;
                case SDL_WINDOWEVENT_MINIMIZED: AppLifecycle::Set(AppLifecycle::Minimized, true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: AppLifecycle::Set(AppLifecycle::Minimized, false); break;
#ifdef __ANDROID__
                // On a phone losing focus means a call or the notification shade: stop the game.
                // On a desktop the game keeps running behind other windows.
                case SDL_WINDOWEVENT_FOCUS_LOST: AppLifecycle::Set(AppLifecycle::FocusLost, true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: AppLifecycle::Set(AppLifecycle::FocusLost, false); break;
#endif
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                SetFullscreen(!fullscreen_);
            break;
        default: break;
    }
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Objects made in the old context are lost with it and must be built again. On failure the window
// stays open without a context, so a later call can retry.
bool Window::RecreateContext() {
    if (!window_) return false;
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("window: no new OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

// Reading clears the flag, so several resets between two calls count as one.
bool Window::TakeContextReset() {
    const bool reset = contextReset_;
    contextReset_ = false;
    return reset;
}

void Window::SetFullscreen(bool on) {
    fullscreen_ = on;
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SyncScreen();
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::SyncScreen() {
    const glm::ivec2 s = drawableSize();
    // A zero size, as when there is no window, is skipped and Screen keeps its last usable one.
    if (s.x > 0 && s.y > 0 && (s.x != Screen::Get().width || s.y != Screen::Get().height)) Screen::Get().Resize(s.x, s.y);
}

}  // namespace rr
