// The one frame loop on the headless platform: fixed 1/60 s frames and the three ways it ends.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessPlatform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace rr::test {
namespace {

// The loop stops at the frames asked for, at a quit, or at a stop signal, whichever comes first.
TEST(FrameLoopTest, StopsAtTheCountAQuitOrASignal) {
    HeadlessPlatform headless;
    EXPECT_EQ(RunFrames(headless, 5), 5);
    EXPECT_EQ(Time::Get().frameCount, 5);
    EXPECT_NEAR(Time::Get().time, 5.0 / 60.0, 1e-6);
    volatile std::sig_atomic_t stop = 1;
    EXPECT_EQ(RunFrames(headless, -1, &stop), 0);
    Screen::Get().quitRequested = true;
    EXPECT_EQ(RunFrames(headless, -1), 0);
    EXPECT_EQ(Time::Get().frameCount, 5);
}

}  // namespace
}  // namespace rr::test
