#pragma once
// Joins the UI to the frame. At the start of a frame it lays the canvases out when the scene or
// the screen changed since the last layout and routes the pointers (so taps meet the layout the
// player saw); at the end it brings the controls' looks up to date, lays out again and publishes
// every canvas's draw list in UiFrame for the renderer.
// Register it after InputSystem and before the renderer.
#include "engine/core/World.h"

namespace rr {

class UiSystem : public System {
public:
    /// Layout (when something it stands on changed), then pointers.
    void BeginFrame() override;
    /// Control looks, layout, draw lists.
    void EndFrame() override;
    /// Lays every canvas out now (scenarios and tests that need fresh rectangles mid-frame).
    static void UpdateLayout();
    /// Fills and publishes the draw lists now.
    static void BuildDrawLists();
};

}  // namespace rr
