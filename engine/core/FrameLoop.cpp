#include "engine/core/FrameLoop.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace rr {

bool RunFrame(Platform& platform) {
    if (!platform.Pump()) return false;
    World::Get().Frame(platform.FrameSeconds());
    platform.EndFrame();
    return true;
}

long RunFrames(Platform& platform, long frames, const volatile std::sig_atomic_t* stop) {
    long n = 0;
    while (frames < 0 || n < frames) {
        if ((stop && *stop) || Screen::Get().quitRequested || !platform.Pump()) break;
        if (platform.Hold()) continue;
        World::Get().Frame(platform.FrameSeconds());
        // The last frame asked for stays in the back buffer, where a screenshot reads it.
        if (++n == frames) break;
        platform.EndFrame();
    }
    return n;
}

}  // namespace rr
