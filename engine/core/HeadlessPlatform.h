#pragma once
// Running with nothing to show: fixed 1/60 s frames, as fast as they run (tests, scenarios,
// headless runs: a run repeats exactly), or kept to the wall clock for a game whose window did
// not open, so a person watching the log sees the game's own pace.
#include <chrono>

#include "engine/core/FrameLoop.h"

namespace rr {

class HeadlessPlatform : public Platform {
public:
    /// Real seconds in every headless frame.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// `realTime` waits after each frame until its 1/60 s are up.
    explicit HeadlessPlatform(bool realTime = false);
    /// "headless", or "headless (real time)".
    const char* name() const override;
    /// Always kFrameSeconds.
    float FrameSeconds() override { return kFrameSeconds; }
    /// Waits for the next tick when kept to real time.
    void EndFrame() override;

private:
    using Clock = std::chrono::steady_clock;
    bool realTime_;
    Clock::time_point next_;
};

}  // namespace rr
