#include "engine/core/HeadlessPlatform.h"

#include <thread>

namespace rr {

HeadlessPlatform::HeadlessPlatform(bool realTime) : realTime_(realTime), next_(Clock::now()) {}

const char* HeadlessPlatform::name() const { return realTime_ ? "headless (real time)" : "headless"; }

void HeadlessPlatform::EndFrame() {
    if (!realTime_) return;
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameSeconds));
    const auto now = Clock::now();
    // After a long stall (a debugger, a suspended laptop) start afresh instead of racing.
    if (next_ < now - std::chrono::milliseconds(250)) next_ = now;
    std::this_thread::sleep_until(next_);
}

}  // namespace rr
