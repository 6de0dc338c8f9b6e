#pragma once
// The renderer as an engine system: at the end of every frame it draws every live camera's view,
// then the overlay lists submitted for the frame (the UI canvases) over them. Two back-ends: OpenGL ES 3.0 (a window, or offscreen on Mesa
// for tests and screenshots) and a null one for headless runs, where components still exist and
// work as data but nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"

namespace rr {

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;         ///< every draw submitted: shadows, sky, batches, effects, UI
    int triangles = 0;
    int cameras = 0;           ///< cameras that drew
    int visibleRenderers = 0;  ///< summed over cameras, after culling
    int shadowCasters = 0;
    int batches = 0;           ///< instanced draws of the world (all cameras)
    int uiCommands = 0;
    int targetDraws = 0;       ///< draws into render targets (the minimap and its level picture)
};

class RenderSystem : public System {
public:
    /// The last frame's figures.
    const RenderStats& stats() const { return stats_; }
    /// Writes what is on screen now to a PNG (false for the null back-end or on failure).
    virtual bool SaveScreenshot(const std::string& /*pngPath*/) { return false; }
    /// The GPU's context was lost and a new one is current: every GPU object is forgotten and
    /// made again from what the CPU side keeps. False (with a log line) when it cannot draw.
    virtual bool RebuildGpu() { return true; }

    /// Queues a screen-space list to be drawn over every camera in this frame's Draw (the UI
    /// submits each canvas's list in its EndFrame). The list must live until then.
    void SubmitOverlay(const UiDrawList& list) { overlay_.push_back(&list); }
    /// Draws the frame, then forgets the overlay submitted for it.
    void Draw() final {
        DrawFrame();
        overlay_.clear();
    }

protected:
    /// The back-end's drawing of one frame (nothing for the null one).
    virtual void DrawFrame() {}
    /// This frame's overlay lists, in the order submitted.
    const std::vector<const UiDrawList*>& overlay() const { return overlay_; }

    RenderStats stats_;

private:
    std::vector<const UiDrawList*> overlay_;
};

/// The null back-end, or the GL one on the current GL ES context (null back-end, with one error
/// line, when there is no usable context).
std::unique_ptr<RenderSystem> MakeRenderer(bool null);

}  // namespace rr
