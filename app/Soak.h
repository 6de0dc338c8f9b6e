#pragma once
// The random-input soak: the real game, headless, played by a seeded stream of what a restless
// player does (taps, drags, holds, two fingers at once, key presses, the phone tilted, the app
// sent to the background and back, the phone short of memory) over the scenes of the build list,
// with the game's promises checked after every frame. A failure prints the seed, the frame and
// the last inputs sent, so the same run can be played again.
#include <cstdint>
#include <string>

namespace rr::app {

/// What a soak run is asked to do.
struct SoakPlan {
    uint32_t seed = 1;   ///< the input stream's seed
    long frames = 0;     ///< frames in all, shared evenly between the scenes
    std::string scene;   ///< the one scene to start from (empty: each scene of the build list in turn)
};

/// Runs the soak on the engine already set up (store, scenes, services) and prints its figures.
/// Returns 0 when every check held, 1 at the first that did not (or a scene that would not load).
int RunSoak(const SoakPlan& plan);

}  // namespace rr::app
