#pragma once
// The size of what the game draws into, in pixels, and the part of it safe from notches and
// rounded corners. The window (or the headless loop) keeps it current.
#include <algorithm>

#include <glm/vec4.hpp>

namespace rr {

struct Screen {
    /// Shorthand for the running Engine's screen.
    static Screen& Get() { return *current_; }
    int width = 1280;
    int height = 720;
    /// x, y, width, height in pixels, origin top-left; the whole screen on desktop.
    glm::vec4 safeArea{0, 0, 1280, 720};
    /// What a notch or rounded corners take from each edge, pixels: left, top, right, bottom.
    /// Kept across resizes (a window dragged larger keeps its notch).
    glm::vec4 insets{0, 0, 0, 0};
    /// Asked for by the game (0 = as fast as the display allows).
    int targetFrameRate = 60;
    /// Window or device requests to quit ("Exit" sets this).
    bool quitRequested = false;

    void Resize(int w, int h) {
        width = w;
        height = h;
        // An inset larger than the screen leaves an empty safe area, never a negative one.
        const float l = std::min(insets.x, float(w)), t = std::min(insets.y, float(h));
        safeArea = {l, t, std::max(0.f, float(w) - l - insets.z), std::max(0.f, float(h) - t - insets.w)};
    }

private:
    friend class Engine;
    static inline Screen* current_ = nullptr;
};

}  // namespace rr
