#pragma once
// Running in a window with its GL ES context, or on an offscreen surface on Mesa without a
// display, with the GL renderer drawing every frame. A window shows each frame and counts real
// time (held to the game's frame rate); an offscreen surface shows nothing, so a frame stays in
// it until the next is drawn over it and a capture between frames always reads one frame whole.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/FrameLoop.h"
#include "engine/platform/Window.h"

namespace rr {

class RenderSystem;

class GlPlatform : public Platform {
public:
    GlPlatform();
    /// The renderer lets go of its GL objects while the context is still there, then the surface closes.
    ~GlPlatform() override;
    GlPlatform(const GlPlatform&) = delete;
    GlPlatform& operator=(const GlPlatform&) = delete;

    /// Opens the window or surface (Screen::Get() follows its drawable) and makes the renderer.
    /// `fixedFrameSeconds` > 0 makes every frame count that much (repeatable pictures); 0 counts
    /// real time. False, with a log line, when it will not open, when an offscreen surface is not
    /// the size asked, or when it has no usable GL ES 3.0 context (a window then draws nothing
    /// rather than not run; a surface is there to draw, so it fails).
    bool Open(const WindowOptions& options, float fixedFrameSeconds);

    /// "window" or "offscreen".
    const char* name() const override { return offscreen_ ? "offscreen" : "window"; }
    /// The window's events.
    bool Pump() override;
    /// A window in the background runs no frames (a phone may have taken its surface away).
    bool Hold() override;
    /// The fixed frame time, or the real time since the last frame.
    float FrameSeconds() override;
    /// Shows the frame (a window), then holds to the frame rate the game asks for.
    void EndFrame() override;

    /// The GL renderer (for the engine's frame), null until opened.
    RenderSystem* renderer() const { return renderer_.get(); }
    /// Writes the last drawn frame to a PNG. False with a log line.
    bool Capture(const std::string& pngPath);
    /// Destroys the GL context and makes a new one at the start of frame `frame` (0 the first),
    /// as a phone may at any time; -1 never. Tests check the renderer comes back as it was.
    void LoseContextAt(long frame) { loseContextAt_ = frame; }
    /// A new GL context in place of the old, with the renderer's GPU objects made again on it.
    bool ResetContext();
    /// The window (tests feed it events).
    Window& window() { return window_; }

private:
    Window window_;
    std::unique_ptr<RenderSystem> renderer_;
    bool offscreen_ = false;
    float fixedFrameSeconds_ = 0;
    double frequency_ = 1;
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
    long frames_ = 0;
    long loseContextAt_ = -1;
};

}  // namespace rr
