#include "engine/core/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr {

void Rotator::Update() {
    const float dt = Time::Get().deltaTime;
    if (dt == 0) return;  // paused: leave the rotation (and the transform's cached pose) alone
    transform().Rotate(degreesPerSecond * dt);
}

void Rotator::Describe(Reflect<Rotator>& r) { r.field("degreesPerSecond", &Rotator::degreesPerSecond); }
RR_REGISTER(Rotator)

}  // namespace rr
