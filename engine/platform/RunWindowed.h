#pragma once
// The windowed main loop: open the window, draw with the GL renderer, run frames until the
// player quits (or, for a screenshot, for a set number of frames).
#include "engine/platform/Window.h"

namespace rr {

/// Runs the game in a window. Call after the scene and the other systems are set up: the
/// renderer joins the frame last, after the UI has filled its draw lists. Returns the process
/// exit status: 0, or 1 when the window, the context or the screenshot failed.
int RunWindowed(const WindowOptions& options);

}  // namespace rr
