#include "app/Platform.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/gl/GlRenderer.h"

namespace rr::app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

/// Fixed frames, no waiting: a run takes as long as the work, and repeats exactly.
class HeadlessPlatform : public Platform {
public:
    const char* name() const override { return "headless"; }
    float FrameSeconds() override { return kFrameSeconds; }
};

/// Fixed frames kept to the wall clock, so a person watching the log sees the game's own pace.
class RealTimeHeadless : public HeadlessPlatform {
public:
    RealTimeHeadless() : next_(Clock::now()) {}
    const char* name() const override { return "headless (real time)"; }
    void EndFrame() override {
        next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameSeconds));
        const auto now = Clock::now();
        // After a long stall (a debugger, a suspended laptop) start afresh instead of racing.
        if (next_ < now - std::chrono::milliseconds(250)) next_ = now;
        std::this_thread::sleep_until(next_);
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_;
};

}  // namespace

std::unique_ptr<Platform> MakePlatform(bool headless) {
    if (headless) return std::make_unique<HeadlessPlatform>();
    return std::make_unique<RealTimeHeadless>();
}

OffscreenView::OffscreenView() = default;

OffscreenView::~OffscreenView() {
    if (renderer_) World::Get().RemoveSystem(renderer_.get());
    renderer_.reset();  // its GL objects go while the context is still there
    window_.Close();
}

bool OffscreenView::Open(int width, int height) {
    WindowOptions o;
    o.offscreen = true;
    o.vsync = false;
    o.width = width;
    o.height = height;
    if (!window_.Open(o)) return false;
    const glm::ivec2 got = window_.drawableSize();
    if (got.x != width || got.y != height) {
        Log::Error("offscreen surface: asked for " + std::to_string(width) + "x" + std::to_string(height) + ", got " +
                   std::to_string(got.x) + "x" + std::to_string(got.y));
        return false;
    }
    auto gl = std::make_unique<gl::GlRenderSystem>();
    if (!gl->Init()) return false;
    renderer_ = std::move(gl);
    World::Get().AddSystem(renderer_.get());
    return true;
}

bool OffscreenView::Capture(const std::string& pngPath) {
    if (!renderer_) {
        Log::Error("screenshot: the offscreen surface is not open");
        return false;
    }
    return renderer_->SaveScreenshot(pngPath);
}

}  // namespace rr::app
