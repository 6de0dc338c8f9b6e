#pragma once
// Setting up the engine services and running one of the program's modes.
#include "app/Options.h"

namespace rr::app {

/// Runs what the options ask for and returns the exit status: 0 done (or passed), 1 a failed
/// scenario, a scene that would not load or a store that would not open, 2 a bad script or an
/// option that is not available.
int Run(const Options& options);

}  // namespace rr::app
