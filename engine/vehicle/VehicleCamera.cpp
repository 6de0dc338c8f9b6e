#include "engine/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRay.h"

namespace rr {
namespace {

std::vector<Handle>& Live() {
    static std::vector<Handle> l;
    return l;
}

// The shortest signed turn in degrees. From 350 to 10 the plain difference is -340; adding a full
// turn gives 20, so the camera does not swing the long way round.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

constexpr float kPivotHeight = 1.0f;  // the view line starts this far above the vehicle's origin
constexpr float kRiseShare = 0.6f;    // metres risen per metre the camera was pulled in
constexpr float kLookAhead = 0.3f;    // metres ahead of the vehicle looked at, per metre pulled in

}  // namespace

std::vector<VehicleCamera*> VehicleCamera::All() {
    std::vector<VehicleCamera*> out;
    auto& live = Live();
    // One pass does two jobs: handles whose object is gone leave the list, and the others are
    // gathered for the caller.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](Handle h) {
                                  auto* c = static_cast<VehicleCamera*>(Object::Lookup(h));
                                  if (c) out.push_back(c);
                                  return c == nullptr;
                              }),
               live.end());
    return out;
}

void VehicleCamera::OnEnable() {
    Live().push_back(handle());
    // The stored yaw and height may be stale after a pause, so the next frame must not ease from
    // them.
    snapped_ = false;
}

void VehicleCamera::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), handle()), live.end());
}

void VehicleCamera::ResetView() { snapped_ = false; }

void VehicleCamera::LateUpdate() {
    GameObject* car = target.get();
    if ((!car || !car->activeInHierarchy()) && !targetTag.empty()) {
        if (GameObject* found = targetLookup_.Get(targetTag)) {
            target = found;
            car = found;
        }
    }
    if (!car) return;
    const float dt = Time::Get().deltaTime;
    const Transform& ct = car->transform();
    const glm::vec3 carPos = ct.position();
    const glm::vec3 f = ct.forward();
    // Heading only: the camera stays level when the vehicle pitches over a ramp.
    const float wantedYaw = (std::fabs(f.x) + std::fabs(f.z) > 1e-4f) ? glm::degrees(std::atan2(f.x, f.z)) : yaw_;
    if (!snapped_ || !(car->handle() == followed_)) {
        yaw_ = wantedYaw;
        height_ = carPos.y;
        followed_ = car->handle();
        snapped_ = true;
    } else {
        yaw_ += DeltaAngle(yaw_, wantedYaw) * std::min(TPSRotationDamping * dt, 1.0f);
        height_ += (carPos.y - height_) * std::min(TPSHeightDamping * dt, 1.0f);
    }

    const glm::quat yawRot = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
    glm::vec3 wanted = carPos - yawRot * glm::vec3(0, 0, 1) * std::max(TPSDistance, 0.0f);
    wanted.y = height_ + TPSHeight;  // a new height setting shows at once; bumps are smoothed

    // Pull in in front of anything solid between the vehicle and the wanted place.
    const glm::vec3 pivot = carPos + glm::vec3(0, kPivotHeight, 0);
    const Rigidbody* rb = car->GetComponent<Rigidbody>();
    SolidHit hit;
    glm::vec3 place = wanted;
    const glm::vec3 line = wanted - pivot;
    const float len = glm::length(line);
    const btCollisionObject* self = rb ? rb->bulletBody() : nullptr;
    glm::quat look = yawRot * glm::angleAxis(glm::radians(TPSPitchAngle), glm::vec3(1, 0, 0));
    if (len > 1e-3f && CastSolidRay(pivot, wanted, self, car->layer(), hit)) {
        const float keep = std::max(hit.fraction * len - collisionPadding, 0.0f);
        place = pivot + line / len * keep;
        // Pulled in close, the camera would sit inside the vehicle: it rises over it instead, as
        // far as the view line from the vehicle stays clear, and looks down over it.
        const glm::vec3 over = place + glm::vec3(0, (len - keep) * kRiseShare, 0);
        const glm::vec3 up = over - pivot;
        const float upLen = glm::length(up);
        if (upLen > 1e-3f) {
            SolidHit above;
            const float free = CastSolidRay(pivot, over, self, car->layer(), above)
                                   ? std::max(above.fraction * upLen - collisionPadding, 0.0f)
                                   : upLen;
            if (free > keep) {
                place = pivot + up / upLen * free;
                // It looks down past the vehicle at the road just ahead of it.
                const glm::vec3 ahead = pivot + yawRot * glm::vec3(0, 0, 1) * ((len - keep) * kLookAhead) - glm::vec3(0, kPivotHeight, 0);
                const glm::vec3 view = ahead - place;
                if (glm::length(view) > 1e-3f)
                    look = glm::quatLookAtLH(glm::normalize(view), glm::vec3(0, 1, 0));  // forward is +Z
            }
        }
    }
    transform().SetPositionAndRotation(place, look);

    if (useNOSEffect) return;
    rr::Camera* cam = GetComponent<rr::Camera>();
    const VehicleController* vc = car->GetComponent<VehicleController>();
    if (!cam || !vc) return;
    const float share = std::clamp(vc->speed / std::max(vc->maxspeed, 1.0f), 0.0f, 1.0f);
    const float fov = TPSMinimumFOV + (TPSMaximumFOV - TPSMinimumFOV) * share;
    cam->fieldOfView += (fov - cam->fieldOfView) * std::min(TPSFovDamping * dt, 1.0f);
}

void VehicleCamera::Describe(Reflect<VehicleCamera>& r) {
    r.field("target", &VehicleCamera::target)
        .field("targetTag", &VehicleCamera::targetTag)
        .field("TPSDistance", &VehicleCamera::TPSDistance)
        .field("TPSHeight", &VehicleCamera::TPSHeight)
        .field("TPSPitchAngle", &VehicleCamera::TPSPitchAngle)
        .field("TPSRotationDamping", &VehicleCamera::TPSRotationDamping)
        .field("TPSHeightDamping", &VehicleCamera::TPSHeightDamping)
        .field("TPSMinimumFOV", &VehicleCamera::TPSMinimumFOV)
        .field("TPSMaximumFOV", &VehicleCamera::TPSMaximumFOV)
        .field("TPSFovDamping", &VehicleCamera::TPSFovDamping)
        .field("collisionPadding", &VehicleCamera::collisionPadding)
        .field("useNOSEffect", &VehicleCamera::useNOSEffect)
        .method("ResetView", &VehicleCamera::ResetView);
}
RR_REGISTER(VehicleCamera)

}  // namespace rr
