#pragma once
// Joins the UI to the frame. At the start of a frame it lays the canvases out when the scene or
// the screen changed since the last layout and routes the pointers (so taps meet the layout the
// player saw); at the end it brings the controls' looks up to date, lays out the canvases that
// changed and submits every canvas's draw list to the renderer's overlay.
// Register it after InputSystem.
#include <vector>

#include "engine/core/World.h"

namespace rr {

class Canvas;

class UiSystem : public System {
public:
    /// Layout (when something it stands on changed), then pointers.
    void BeginFrame() override;
    /// Control looks, layout, draw lists handed to the renderer.
    void EndFrame() override;
    /// Lays every canvas out now (scenarios and tests that need fresh rectangles mid-frame).
    static void UpdateLayout();
    /// Lays out the canvases that changed and fills every live canvas's draw list now; the
    /// canvases in drawing order.
    static std::vector<Canvas*> BuildDrawLists();
};

}  // namespace rr
