#include "game/controls/StuckReset.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/RoadGraph.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

namespace {
constexpr float kSpotEvery = 0.5f;      // seconds between kept spots
constexpr size_t kSpotsKept = 5;        // the oldest is about two seconds back
constexpr float kMovingKmh = 5;         // a spot counts only while driving
constexpr float kHeldKmh = 2;           // slower than this with the gas down: held up
constexpr float kPedal = 0.2f;          // the gas pressed this far counts
constexpr float kUpright = 0.9f;        // the vehicle's up against the sky, for a safe spot
constexpr float kOnItsSide = 0.3f;      // below this it lies on its side or roof
constexpr float kLift = 0.5f;           // metres above the spot, so the wheels drop onto the road
constexpr float kRoadNear = 15;         // metres: a road this near is the one it left; farther, the spot stays
constexpr float kSquareToRoad = 0.02f;  // heading to road cosine within which it came in square (about 1 degree)
}  // namespace

bool StuckReset::Stuck(GameObject& car) const {
    if (car.transform().up().y < kOnItsSide) return true;
    const VehicleController* vc = car.GetComponent<VehicleController>();
    if (!vc || !vc->canControl) return false;  // before GO nobody is stuck
    // Gas only: a player waiting at a stop with the brake held is not stuck.
    return vc->gasInput > kPedal && vc->speed < kHeldKmh;
}

void StuckReset::KeepSpot(GameObject& car) {
    const VehicleController* vc = car.GetComponent<VehicleController>();
    const Transform& t = car.transform();
    const bool upright = t.up().y > kUpright;
    const bool onWheels = vc && vc->groundedWheels >= 3;
    const bool driving = vc && vc->speed > kMovingKmh;
    if (!spots_.empty() && !(upright && onWheels && driving)) return;
    if (!spots_.empty() && sinceSpot_ < kSpotEvery) return;
    // The first spot is where the drive starts, moving or not.
    const glm::vec3 f = t.forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    spots_.push_back({t.position(), yaw});
    if (spots_.size() > kSpotsKept) spots_.pop_front();
    sinceSpot_ = 0;
}

void StuckReset::Update() {
    GameObject* car = vehicle_.Get(vehicleTag);
    if (!car) return;
    const float dt = Time::Get().deltaTime;
    sinceSpot_ += dt;
    KeepSpot(*car);
    stuckTime = Stuck(*car) ? stuckTime + dt : 0;
    GameObject* button = resetButton.get();
    if (!button) return;
    const bool show = stuckTime >= stuckSeconds;
    if (button->activeSelf() != show) button->SetActive(show);
}

void StuckReset::ResetVehicle() {
    GameObject* car = vehicle_.Get(vehicleTag);
    if (!car || spots_.empty()) return;
    Spot spot = spots_.front();
    // Back onto the road it was driving on, facing along it the way it was heading;
    // where no lane runs (the stunt park) the spot itself, facing as it drove.
    glm::vec3 onRoad, along;
    if (RoadGraph* roads = RoadGraph::Nearest(spot.position);
        roads && roads->Along(spot.position, onRoad, along) &&
        glm::length(glm::vec2(onRoad.x - spot.position.x, onRoad.z - spot.position.z)) < kRoadNear) {
        const glm::vec3 heading(std::sin(glm::radians(spot.yaw)), 0, std::cos(glm::radians(spot.yaw)));
        // Square to the road neither way is the one it was heading (which it would be by a
        // rounding error alone): it faces the way the lane runs, the same on every device.
        if (glm::dot(heading, along) < -kSquareToRoad) along = -along;
        // On its own side of the road, where the drivers of the town keep.
        const glm::vec3 right(along.z, 0, -along.x);
        spot = {onRoad + right * roads->keepRight, glm::degrees(std::atan2(along.x, along.z))};
    }
    car->transform().SetPositionAndRotation(spot.position + glm::vec3(0, kLift, 0),
                                            glm::angleAxis(glm::radians(spot.yaw), glm::vec3(0, 1, 0)));
    if (Rigidbody* rb = car->GetComponent<Rigidbody>(); rb && !rb->isKinematic()) {
        rb->SetVelocity(glm::vec3(0));
        rb->SetAngularVelocity(glm::vec3(0));
        PhysicsWorld::Get().Sync();
    }
    for (VehicleCamera* cam : VehicleCamera::All())
        if (cam->target.get() == car) cam->ResetView();
    // Only the spot it went back to is kept: a second reset right away goes there again.
    spots_.erase(spots_.begin() + 1, spots_.end());
    stuckTime = 0;
    sinceSpot_ = 0;
    Show(resetButton, false, *this, "resetButton");
}

void StuckReset::Describe(Reflect<StuckReset>& r) {
    r.field("resetButton", &StuckReset::resetButton)
        .field("vehicleTag", &StuckReset::vehicleTag)
        .field("stuckSeconds", &StuckReset::stuckSeconds)
        .field("stuckTime", &StuckReset::stuckTime)
        .method("ResetVehicle", &StuckReset::ResetVehicle);
}

RR_REGISTER(StuckReset)

}  // namespace rr::game
