/*
 * Exposes a light's fields to reflection, turns its text kind into an enum, and keeps the shared
 * live set in step as lights are enabled and disabled.
 */
#include "engine/render/Light.h"

namespace rr {

void Light::Describe(Reflect<Light>& r) {
    r.field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}
RR_REGISTER(Light)

Light::Kind Light::lightKind() const {
    // The match is exact: any other text, "Spot" or an empty string included, ends as Directional.
    if (kind == "point") return Kind::Point;
    if (kind == "spot") return Kind::Spot;
    return Kind::Directional;
}

void Light::OnEnable() { live().Add(this, liveSlot_); }

void Light::OnDisable() { live().Remove(liveSlot_); }

LiveSet<Light>& Light::live() {
    static LiveSet<Light> set;
    return set;
}

}  // namespace rr
