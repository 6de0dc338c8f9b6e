/*
 * Opens a window or an offscreen surface with its renderer, then times and paces the frames drawn
 * there. FrameSeconds marks the start of a frame and EndFrame measures from that mark, so they
 * must run in that order. Pump replaces a lost GL context before drawing goes on.
 */
#include "engine/platform/GlPlatform.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace rr {

GlPlatform::GlPlatform() = default;

GlPlatform::~GlPlatform() {
    renderer_.reset();
    window_.Close();
}

bool GlPlatform::Open(const WindowOptions& o, float fixedFrameSeconds) {
    if (!window_.Open(o)) return false;
    offscreen_ = o.offscreen;
    fixedFrameSeconds_ = fixedFrameSeconds;
    if (offscreen_) {
        const glm::ivec2 got = window_.drawableSize();
        if (got.x != o.width || got.y != o.height) {
            Log::Error("offscreen surface: asked for " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                       ", got " + std::to_string(got.x) + "x" + std::to_string(got.y));
            return false;
        }
        auto gl = std::make_unique<gl::GlRenderSystem>();
        if (!gl->Init()) return false;
        renderer_ = std::move(gl);
    } else {
        renderer_ = MakeRenderer(false);
    }
    frequency_ = double(SDL_GetPerformanceFrequency());
    // The clock starts after the renderer is made, so set-up time is not counted in the first
    // frame.
    last_ = frameStart_ = SDL_GetPerformanceCounter();
    return true;
}

bool GlPlatform::Pump() {
    window_.PumpEvents();
    // The count is compared before it grows, so 0 means the first frame and -1 never matches.
    if (window_.TakeContextReset() || frames_++ == loseContextAt_) ResetContext();
    return true;
}

bool GlPlatform::ResetContext() {
    Log::Warning("window: the GL context was lost; making a new one");
    if (!window_.RecreateContext()) return false;
    // A window may run without a renderer, so having none to rebuild counts as success.
    return !renderer_ || renderer_->RebuildGpu();
}

// Given a null event, SDL leaves what arrived in the queue for PumpEvents.
bool GlPlatform::Hold() {
    if (offscreen_ || !AppLifecycle::paused()) return false;
    // In the background: no frames, no drawing and no busy loop; time away is not counted.
    SDL_WaitEventTimeout(nullptr, 100);
    last_ = SDL_GetPerformanceCounter();
    return true;
}

float GlPlatform::FrameSeconds() {
    frameStart_ = SDL_GetPerformanceCounter();
    // Subtracting whole ticks before converting keeps short frames precise however long the
    // machine has run.
    const float real = float(double(frameStart_ - last_) / frequency_);
    last_ = frameStart_;
    return fixedFrameSeconds_ > 0 ? fixedFrameSeconds_ : real;
}

void GlPlatform::EndFrame() {
    if (!offscreen_) window_.Swap();
    // Without vertical sync hold to the frame rate the game asks for.
    const int target = Screen::Get().targetFrameRate;
    if (fixedFrameSeconds_ <= 0 && target > 0) {
        const double spent = double(SDL_GetPerformanceCounter() - frameStart_) / frequency_;
        const double budget = 1.0 / target;
        // Time spent in Swap is already counted. At a target of 60 with 10 ms spent, 6.67 ms
        // remain and the delay is cut to 6 whole milliseconds.
        if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
}

bool GlPlatform::Capture(const std::string& pngPath) {
    if (!renderer_) {
        Log::Error("screenshot: nothing is open to draw into");
        return false;
    }
    return renderer_->SaveScreenshot(pngPath);
}

}  // namespace rr
