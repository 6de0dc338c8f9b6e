#include "app/Platform.h"

#include <chrono>
#include <thread>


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

}  // namespace rr::app
