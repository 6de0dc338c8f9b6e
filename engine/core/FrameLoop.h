#pragma once
// The one frame loop of the game, over whatever it runs on: a window with its GL context, an
// offscreen GL surface, or nothing at all (headless). The platform reads its events, says how
// much real time a frame counts and shows the frame; the loop runs the world's frames between.
#include <csignal>

namespace rr {

/// What the loop runs on. app/ picks one; the game never asks which.
class Platform {
public:
    virtual ~Platform() = default;
    /// A short name for the log ("headless", "window").
    virtual const char* name() const = 0;
    /// Reads the window's and the devices' events; false once the player closed the window.
    virtual bool Pump() { return true; }
    /// True while no frame should run (the app in the background); the platform waits a little.
    virtual bool Hold() { return false; }
    /// Real seconds the coming frame counts.
    virtual float FrameSeconds() = 0;
    /// After a frame: shows it, and a real-time platform waits for the next tick.
    virtual void EndFrame() {}
};

/// One frame: the platform's events, the world's frame of the platform's seconds, the frame shown.
/// False, with no frame run, when the platform has closed.
bool RunFrame(Platform& platform);

/// Frames until the game quits, the platform closes, `stop` is set (a signal) or `frames` frames
/// have run (-1: no limit). The last of a counted run is left unshown, so it can be read back.
/// Returns the frames run.
long RunFrames(Platform& platform, long frames, const volatile std::sig_atomic_t* stop = nullptr);

}  // namespace rr
