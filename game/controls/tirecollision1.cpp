#include "game/controls/tirecollision1.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kAirborneSeconds = 5.5f;
constexpr int kWheels = 4;
constexpr int kEnoughWheels = 2;  // any two wheels down count as driving

bool Touches(const GameObject* wheel, int index, float reach) {
    if (!wheel) return false;
    if (const auto* car = wheel->GetComponentInParent<VehicleController>(); car && car->ready()) {
        const GameObject* models[kWheels] = {car->FrontLeftWheelTransform.get(), car->FrontRightWheelTransform.get(),
                                             car->RearLeftWheelTransform.get(), car->RearRightWheelTransform.get()};
        for (int i = 0; i < kWheels; ++i)
            if (models[i] == wheel) return car->IsWheelGrounded(i);
        // A body change at the stunt track's gates hides the listed wheel and has the vehicle turn
        // another model in its place: it is still the same wheel on the ground.
        if (!wheel->activeInHierarchy()) return car->IsWheelGrounded(index);
    }
    if (!wheel->activeInHierarchy()) return false;
    return Physics::Raycast(wheel->transform().position(), glm::vec3(0, -1, 0), reach, Physics::kDefaultRaycastLayers,
                            /*hitTriggers=*/false);
}

}  // namespace

int tirecollision1::WheelsOnGround() const {
    int n = 0;
    const size_t count = std::min<size_t>(vehicle_wheels.size(), kWheels);
    for (size_t i = 0; i < count; ++i) n += Touches(vehicle_wheels[i].get(), static_cast<int>(i), groundReach) ? 1 : 0;
    return n;
}

void tirecollision1::Update() {
    const int down = WheelsOnGround();
    // With 4 wheels down nothing starts. With 2 or 3 the watch starts here and is stopped below in
    // the same frame, and with 0 or 1 it keeps running.
    if (down < kWheels && value) {
        value = false;
        StartCoroutine(Name(routines::Method));
    }
    // A frame with only one wheel up starts and stops the watch at once.
    if (down >= kEnoughWheels) {
        StopCoroutine(Name(routines::Method));
        value = true;
    }
}

Routine tirecollision1::Method() {
    co_await WaitForSeconds(kAirborneSeconds);
    GameObject* panel = retry.get();
    if (!panel) {
        Log::Debug("tirecollision1 on " + gameObject()->path() + ": no failure panel");
        co_return;
    }
    panel->SetActive(true);
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        Log::Debug("tirecollision1 on " + gameObject()->path() + ": no audio source");
        co_return;
    }
    // Sets normal pitch first, so a pitch left on the source by other code does not alter the
    // failure sound.
    source->pitch = 1;
    source->PlayOneShot(levelfailsound);
    // Game time stops last, so either early return above leaves it running.
    Time::Get().timeScale = 0;
}

void tirecollision1::Describe(Reflect<tirecollision1>& r) {
    r.field("vehicle_wheels", &tirecollision1::vehicle_wheels)
        .field("retry", &tirecollision1::retry)
        .field("levelfailsound", &tirecollision1::levelfailsound)
        .field("value", &tirecollision1::value)
        .field("groundReach", &tirecollision1::groundReach)
        .method("Method", &tirecollision1::Method);
}

RR_REGISTER(tirecollision1)

}  // namespace rr::game
