#pragma once
// Gates on a stunt track that rebuild the player's vehicle on the way: the first gate turns it
// into the first alternative body a second later, the third into the second; the even gates and
// anything after the fourth only count.
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleController.h"

namespace rr::game {

class CarChanging : public Component {
    RR_TYPE(CarChanging)
public:
    int Count = 1;  ///< the gate passed next, 1 to 4; any other value: gates are ignored
    Ref<GameObject> ModelCar_1, ModelCar_2, ModelCar_3;  ///< the alternative bodies (the third unused)
    Ref<GameObject> FL1, FR1, RL1, RR1;  ///< body 1's wheel models: front left, front right, rear left, rear right
    Ref<GameObject> FL2, FR2, RL2, RR2;  ///< body 2's wheel models, same order
    Ref<GameObject> FL3, FR3, RL3, RR3;  ///< body 3's wheel models (unused)
    Ref<VehicleController> MainParent;   ///< the player's vehicle; its wheel models are swapped
    Ref<GameObject> MainParentChasis;    ///< the vehicle's starting body

    /// A collider tagged "Collider" passing a gate counts it, and the odd gates change the body.
    void OnTriggerEnter(Collider* other) override;
    /// A second after gate 1: the starting body gives way to body 1 and its wheels.
    Routine Case_1();
    /// A second after gate 3: body 1 gives way to body 2 and its wheels.
    Routine Case_3();
    /// Hides the wheel models the vehicle turns now.
    void DisableWheels() { HideWheels(); }

private:
    bool HideWheels();  // false when the vehicle or one of its wheel models is not set
    void ChangeBody(const Ref<GameObject>& from, const Ref<GameObject>& to, const Ref<GameObject>* wheels,
                    const char* fromField, const char* toField);
};

}  // namespace rr::game
