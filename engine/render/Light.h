#pragma once
// The sun (one directional light, the only one that casts shadows), and lamps: point lights and
// spot lights (headlights, a siren). Switched on and off through the component's enabled flag.
// A directional or spot light shines along its object's forward (+Z) axis.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/LiveSet.h"

namespace rr {

class Light : public Component {
    RR_TYPE(Light)
public:
    enum class Kind { Directional, Point, Spot };

    std::string kind = "directional";  ///< "directional", "point" or "spot"
    glm::vec4 color{1, 0.97f, 0.9f, 1};
    float intensity = 1;               ///< multiplies color
    float range = 10;                  ///< metres; point and spot light fade to nothing there
    float spotAngle = 40;              ///< degrees, the full width of a spot light's cone
    bool shadows = true;               ///< directional only, and only when the quality level has shadows

    Kind lightKind() const;

    void OnEnable() override;
    void OnDisable() override;
    /// Every live light.
    static LiveSet<Light>& live();

private:
    int liveSlot_ = -1;
};

}  // namespace rr
