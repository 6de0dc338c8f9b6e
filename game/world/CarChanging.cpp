/*
 * Counts tagged colliders entering the trigger and, at counts 1 and 3, starts a routine that later
 * swaps the vehicle's body and wheel models. Count is the only state that picks the step, and both
 * routines hand their parts to ChangeBody. The second swap hides the body that the first one
 * showed, so the order of the gates matters.
 */
#include "game/world/CarChanging.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kChangeDelay = 1.0f;  // the body changes a second after the gate, out of the driver's sight line

}  // namespace

void CarChanging::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Collider)) return;
    Log::Debug("CarChanging: gate " + std::to_string(Count) + " passed by " + other->gameObject()->name());
    switch (Count) {
        case 1: StartCoroutine(Name(routines::Case_1)); break;
        case 2: Log::Debug("CarChanging: gate 2"); break;
        case 3: StartCoroutine(Name(routines::Case_3)); break;
        case 4: Log::Debug("CarChanging: gate 4"); break;
        default: return;
    }
    // Advances as the gate is passed, not when the body changes, so the next gate counts correctly
    // even within the delay. After gate 4 it becomes 5, which the default case ignores from then
    // on.
    ++Count;
}

Routine CarChanging::Case_1() {
    co_await WaitForSeconds(kChangeDelay);
    // ChangeBody reads this array by position: front left, front right, rear left, rear right.
    const Ref<GameObject> wheels[4] = {FL1, FR1, RL1, RR1};
    ChangeBody(MainParentChasis, ModelCar_1, wheels, "MainParentChasis", "ModelCar_1");
}

Routine CarChanging::Case_3() {
    co_await WaitForSeconds(kChangeDelay);
    const Ref<GameObject> wheels[4] = {FL2, FR2, RL2, RR2};
    ChangeBody(ModelCar_1, ModelCar_2, wheels, "ModelCar_1", "ModelCar_2");
}

void CarChanging::ChangeBody(const Ref<GameObject>& from, const Ref<GameObject>& to, const Ref<GameObject>* wheels,
                             const char* fromField, const char* toField) {
    if (!Show(from, false, *this, fromField) || !Show(to, true, *this, toField)) return;
    // Must come before the assignments below, because it finds the old wheels through the
    // controller's own fields; afterwards it would hide the new ones. Its success also means
    // MainParent is set, so the pointer taken next needs no test.
    if (!HideWheels()) return;
    VehicleController* car = MainParent.get();
    car->FrontLeftWheelTransform = wheels[0];
    car->FrontRightWheelTransform = wheels[1];
    car->RearLeftWheelTransform = wheels[2];
    car->RearRightWheelTransform = wheels[3];
}

bool CarChanging::HideWheels() {
    VehicleController* car = Need(MainParent, *this, "MainParent");
    if (!car) return false;
    // Walks the fields in place and stops at the first unset wheel; those before it are already
    // hidden, and the false result keeps ChangeBody from assigning new ones.
    for (const Ref<GameObject>* w : {&car->FrontLeftWheelTransform, &car->FrontRightWheelTransform,
                                     &car->RearLeftWheelTransform, &car->RearRightWheelTransform}) {
        GameObject* wheel = Need(*w, *this, "a wheel model of MainParent");
        if (!wheel) return false;
        wheel->SetActive(false);
    }
    return true;
}

// The trigger starts Case_1 and Case_3 by name, so these registered names have to match the
// constants in routines.
void CarChanging::Describe(Reflect<CarChanging>& r) {
    r.field("Count", &CarChanging::Count)
        .field("ModelCar_1", &CarChanging::ModelCar_1)
        .field("ModelCar_2", &CarChanging::ModelCar_2)
        .field("ModelCar_3", &CarChanging::ModelCar_3)
        .field("FL1", &CarChanging::FL1).field("FR1", &CarChanging::FR1)
        .field("RL1", &CarChanging::RL1).field("RR1", &CarChanging::RR1)
        .field("FL2", &CarChanging::FL2).field("FR2", &CarChanging::FR2)
        .field("RL2", &CarChanging::RL2).field("RR2", &CarChanging::RR2)
        .field("FL3", &CarChanging::FL3).field("FR3", &CarChanging::FR3)
        .field("RL3", &CarChanging::RL3).field("RR3", &CarChanging::RR3)
        .field("MainParent", &CarChanging::MainParent)
        .field("MainParentChasis", &CarChanging::MainParentChasis)
        .method("Case_1", &CarChanging::Case_1)
        .method("Case_3", &CarChanging::Case_3);
}

RR_REGISTER(CarChanging)

}  // namespace rr::game
