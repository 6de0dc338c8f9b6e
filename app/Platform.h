#pragma once
// The one place that picks what the frame loop runs on: a window with its GL context, an
// offscreen GL surface (screenshots, drawn scenarios), or nothing at all (headless).
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/platform/GlPlatform.h"
#include "engine/core/HeadlessPlatform.h"

namespace rr::app {

/// Real seconds in a frame of a repeatable run (headless, screenshots, scenarios).
inline constexpr float kFrameSeconds = HeadlessPlatform::kFrameSeconds;

/// A GL platform whose renderer draws the engine's frames while it lives. The scene goes before
/// the renderer does, so every object lets go of its GPU resources while the context is current.
class GlView {
public:
    GlView() = default;
    ~GlView();
    GlView(const GlView&) = delete;
    GlView& operator=(const GlView&) = delete;

    /// A window of width x height counting real time, or an offscreen surface of that size
    /// counting fixed kFrameSeconds frames. False with a log line when it does not open.
    bool Open(int width, int height, bool offscreen);
    /// The platform to run frames on.
    GlPlatform& platform() { return platform_; }

private:
    GlPlatform platform_;
    bool joined_ = false;
};

}  // namespace rr::app
