#pragma once
// Rays for the vehicle package: the suspension rays under each wheel and the chase camera's view
// line. Both see only solid things: never the vehicle's own body, never triggers (a checkpoint
// on the road must not lift the wheels or pull the camera in), and never a layer the vehicle is
// set to pass through. Engine-internal: only vehicle code includes this.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class btCollisionObject;

namespace rr {

/// The nearest solid thing a vehicle ray met.
struct SolidHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float fraction = 1;  ///< 0 at the ray's start, 1 at its end
};

/// Casts from `from` to `to`, skipping `ignore` (a vehicle's own body, may be null), triggers and
/// layers that `layer` ignores. False when nothing solid lies in between.
bool CastSolidRay(const glm::vec3& from, const glm::vec3& to, const btCollisionObject* ignore, int layer,
                  SolidHit& hit);

/// What btRaycastVehicle casts its wheel rays through.
class WheelRaycaster : public btVehicleRaycaster {
public:
    /// `self` is the vehicle's body; `layer` its object's layer, read again on every cast.
    WheelRaycaster(const btCollisionObject* self, const int* layer) : self_(self), layer_(layer) {}
    /// The nearest solid hit, or null.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const btCollisionObject* self_;
    const int* layer_;
    // What lies round the body, found once a step for all four wheels: a wheel ray inside the box
    // can meet nothing else, so it is tested against this short list instead of walking the
    // broadphase again.
    uint64_t nearVersion_ = ~uint64_t{0};
    int nearLayer_ = -1;
    btVector3 nearMin_, nearMax_;
    std::vector<const btCollisionObject*> near_;
};

}  // namespace rr
