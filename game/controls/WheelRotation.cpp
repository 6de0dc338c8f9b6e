/*
 * Picks one vehicle controller at start and reads its speed each frame to decide whether the wheel
 * turns.
 */
#include "game/controls/WheelRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"

namespace rr::game {
namespace {

constexpr float kMovingKmh = 1;     // below this the vehicle counts as standing
constexpr float kSpinDegrees = 720;  // per second, whatever the speed

}  // namespace

void WheelRotation::Start() {
    // Drops any reference set in the scene, so a failed search leaves Speed empty and Update idle.
    Speed = nullptr;
    // The first hit wins, so with several vehicles the order of the roots decides which one is
    // followed.
    for (GameObject* root : World::Get().roots())
        if (auto* v = root->GetComponentInChildren<VehicleController>()) {
            Speed = v;
            return;
        }
    Log::Debug("WheelRotation on " + gameObject()->path() + ": no vehicle in the scene");
}

void WheelRotation::Update() {
    const VehicleController* v = Speed.get();
    if (!v || v->speed < kMovingKmh) return;
    transform().Rotate({kSpinDegrees * Time::Get().deltaTime, 0, 0});
}

void WheelRotation::Describe(Reflect<WheelRotation>& r) { r.field("Speed", &WheelRotation::Speed); }

RR_REGISTER(WheelRotation)

}  // namespace rr::game
