/*
 * Derives a frame's real and game time steps from one measured duration.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace rr {

void Time::Advance(float realSeconds) {
    ++frameCount;
    if (paused) realSeconds = 0;
    realSeconds = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    // A 0.5 s stall counts as 1/3 s, or 1/6 at timeScale 0.5.
    deltaTime = realSeconds * std::max(timeScale, 0.0f);
    time += deltaTime;
}

}  // namespace rr
