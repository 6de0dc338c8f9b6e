#pragma once
// The look of a scene: which sky shows, distance fog and ambient light. One per scene; the one
// live the longest wins if a scene has more. The sky can be switched at run time (the sky chosen
// in the menu is applied as the drive starts); a scene load brings the new scene's own settings.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/LiveSet.h"
#include "engine/render/Sky.h"

namespace rr {

class RenderSettings : public Component {
    RR_TYPE(RenderSettings)
public:
    Ref<Sky> sky;                                  ///< null: the built-in daylight gradient
    bool fog = true;
    glm::vec4 fogColor{0.78f, 0.86f, 0.95f, 1};
    float fogStart = 60;                           ///< metres from the camera
    float fogEnd = 400;                            ///< metres; the quality level may bring it closer
    glm::vec4 ambientColor{0.42f, 0.45f, 0.52f, 1};  ///< light reaching everything, shadows included

    /// The scene's settings now, or null when no RenderSettings is live.
    static RenderSettings* current();
    /// Shows another sky: on the current settings, or, with none live, until one is.
    static void SetSky(Sky* s);
    /// The sky to draw now (null: the built-in gradient).
    static Sky* activeSky();
    /// The built-in gradient used when no sky is set.
    static const Sky& defaultSky();

    void OnEnable() override;
    void OnDisable() override;

private:
    int liveSlot_ = -1;
    static LiveSet<RenderSettings>& live();
};

}  // namespace rr
