#include "engine/render/Sky.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace rr {

void Sky::Describe(Reflect<Sky>& r) {
    r.field("topColor", &Sky::topColor)
        .field("horizonColor", &Sky::horizonColor)
        .field("bottomColor", &Sky::bottomColor)
        .field("texture", &Sky::texture)
        .field("tint", &Sky::tint);
}
RR_REGISTER(Sky)

glm::vec4 Sky::ColorToward(const glm::vec3& d) const {
    // The same curve as the sky shader: a quick change just above the horizon, slow overhead.
    const float y = glm::normalize(d).y;
    if (y >= 0) return glm::mix(horizonColor, topColor, std::sqrt(y));
    return glm::mix(horizonColor, bottomColor, std::sqrt(-y));
}

}  // namespace rr
