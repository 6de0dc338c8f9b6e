#pragma once
// A sky material: a gradient from the colour straight overhead through the horizon to the colour
// straight below, or a panorama picture (equirectangular: left edge behind the viewer, middle
// row the horizon) tinted by `tint`. The game has three (forest, sunset, mountain) and each scene
// its own; RenderSettings says which one is showing.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace rr {

class Sky : public Component {
    RR_TYPE(Sky)
public:
    glm::vec4 topColor{0.25f, 0.52f, 0.90f, 1};
    glm::vec4 horizonColor{0.78f, 0.88f, 0.98f, 1};
    glm::vec4 bottomColor{0.45f, 0.47f, 0.45f, 1};
    Asset<Texture> texture;        ///< optional panorama; replaces the gradient
    glm::vec4 tint{1, 1, 1, 1};    ///< multiplies the panorama

    /// The gradient's colour seen along a world direction (also the distance fade's colour at
    /// the horizon).
    glm::vec4 ColorToward(const glm::vec3& direction) const;
};

}  // namespace rr
