#pragma once
// The one place that picks the platform back-ends: a window with its GL context, sound device
// and input, or nothing at all for headless runs. The game loop talks only to this interface.
#include <memory>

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

}  // namespace rr::app
