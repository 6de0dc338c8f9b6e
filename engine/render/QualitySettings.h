#pragma once
// The three quality levels, 0 lowest. Setting a level applies everything at once, the expensive
// changes (shadow map, anti-aliasing) included: the renderer reads the level every frame.
//   level  render scale  shadows       anti-aliasing  draw distance
//   0      0.75          none          none           150 m   (a phone at 60 fps)
//   1      1.0           1024, 50 m    none           300 m
//   2      1.0           2048, 80 m    4x MSAA        600 m
#include <string>

namespace rr {

/// What one quality level means for the renderer.
struct QualityLevel {
    std::string name;
    float renderScale = 1;      ///< the 3D picture's size relative to the screen (the UI stays sharp)
    int shadowMapSize = 0;      ///< texels per side; 0 = no shadows
    float shadowDistance = 0;   ///< metres ahead of the main camera that shadows reach
    int msaaSamples = 0;        ///< 0 = off
    float drawDistance = 300;   ///< metres; the far plane and fog end are capped here
};

class QualitySettings {
public:
    static constexpr int kLevels = 3;
    /// Applies a level at once. Out of range: nothing changes (one warning line).
    static void SetQualityLevel(int level);
    static int GetQualityLevel();
    static const QualityLevel& current();
    static const QualityLevel& level(int i);
    /// Bumped by every SetQualityLevel that changes something (the renderer remakes buffers).
    static unsigned version();
};

}  // namespace rr
