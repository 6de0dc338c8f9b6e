#include "game/map/RadarCameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {
namespace {

// Degrees round Y of the way a rotation faces on the ground. A camera looking straight down has
// no horizontal forward; its heading is where the top of its picture points, its up axis.
float Heading(const glm::quat& r) {
    glm::vec3 f = r * glm::vec3(0, 0, 1);
    if (std::fabs(f.x) + std::fabs(f.z) < 1e-4f) f = r * glm::vec3(0, 1, 0) * (f.y < 0 ? 1.0f : -1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

// The shorter way round from one heading to another.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void RadarCameraFollow::LateUpdate() {
    if (!target) return;
    const float dt = Time::Get().deltaTime;
    Transform& self = transform();
    const Transform& t = target->transform();
    const glm::vec3 here = self.position();
    const glm::vec3 there = t.position();
    const float ownHeading = Heading(self.rotation());
    const float heading = ownHeading + DeltaAngle(ownHeading, Heading(t.rotation())) *
                                           std::clamp(rotationDamping * dt, 0.0f, 1.0f);
    const float y = here.y + (there.y + height - here.y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const glm::quat rot = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    glm::vec3 pos = there - rot * glm::vec3(0, 0, 1) * distance;
    pos.y = y;
    self.SetPositionAndRotation(pos, rot);
}

void RadarCameraFollow::Describe(Reflect<RadarCameraFollow>& r) {
    r.field("target", &RadarCameraFollow::target)
        .field("distance", &RadarCameraFollow::distance)
        .field("height", &RadarCameraFollow::height)
        .field("rotationDamping", &RadarCameraFollow::rotationDamping)
        .field("heightDamping", &RadarCameraFollow::heightDamping);
}
RR_REGISTER(RadarCameraFollow)

}  // namespace rr::game
