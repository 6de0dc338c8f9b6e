#pragma once
// The one place that picks the platform back-ends: a window with its GL context, sound device
// and input, or nothing at all for headless runs. The game loop talks only to this interface.
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace rr {
class RenderSystem;
}

namespace rr::app {

class Platform {
public:
    virtual ~Platform() = default;
    /// A short name for the log ("headless", "window").
    virtual const char* name() const = 0;
    /// Reads the window's and the device's events; false once the player closed the window.
    virtual bool Pump() { return true; }
    /// Real seconds the coming frame counts.
    virtual float FrameSeconds() = 0;
    /// After a frame: presents it, and a real-time platform waits for the next tick.
    virtual void EndFrame() {}
};

/// The clock of the loop without a window: fixed 1/60 s frames, as fast as they run when
/// `headless`, else kept to real time (60 frames a second) for a game whose window did not open.
std::unique_ptr<Platform> MakePlatform(bool headless);

/// A surface on Mesa without a display, with the GL renderer drawing every world frame into it,
/// for scenario runs that take pictures. Nothing is ever presented: a frame stays in the surface
/// until the next one is drawn over it, so a capture between frames always reads one frame whole.
class OffscreenView {
public:
    OffscreenView();
    /// Takes the renderer out of the world and closes the surface.
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    /// Opens a width x height surface (Screen::Get() follows it) and adds the renderer to the
    /// world, last, after the UI has filled its draw lists. False, with a log line, when there is
    /// no usable GL ES 3.0 context: a run meant to draw must not quietly draw nothing.
    bool Open(int width, int height);
    /// Writes the last drawn frame to a PNG, as --screenshot does. False with a log line.
    bool Capture(const std::string& pngPath);

private:
    Window window_;
    std::unique_ptr<RenderSystem> renderer_;
};

}  // namespace rr::app
