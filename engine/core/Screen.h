#pragma once
// The size of what the game draws into, in pixels, and the part of it safe from notches and
// rounded corners. The window (or the headless loop) keeps it current.
#include <glm/vec4.hpp>

namespace rr {

struct Screen {
    /// Shorthand for the running Engine's screen.
    static Screen& Get() { return *current_; }
    int width = 1280;
    int height = 720;
    /// x, y, width, height in pixels, origin top-left; the whole screen on desktop.
    glm::vec4 safeArea{0, 0, 1280, 720};
    /// Asked for by the game (0 = as fast as the display allows).
    int targetFrameRate = 60;
    /// Window or device requests to quit ("Exit" sets this).
    bool quitRequested = false;

    void Resize(int w, int h) {
        width = w;
        height = h;
        safeArea = {0, 0, float(w), float(h)};
    }

private:
    friend class Engine;
    static inline Screen* current_ = nullptr;
};

}  // namespace rr
