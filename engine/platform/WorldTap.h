#pragma once
// A tap that lands on no UI element goes into the world: a ray from the main camera through the
// tap point, and the nearest collider's object hears OnPointerTap (props that react to taps).

namespace rr {

/// Routes the UI's world taps to colliders. Call once at start-up.
void InstallWorldTaps();

}  // namespace rr
