#pragma once
// A gate that swaps the car passing through it: the first pass turns the first car into the
// second, every later one shows the third.
#include "engine/core/Component.h"

namespace rr::game {

class ColliderEnter : public Component {
    RR_TYPE(ColliderEnter)
public:
    Ref<GameObject> Car1;       ///< the first car's body
    Ref<GameObject> Car1Tyres;  ///< and its wheels
    Ref<GameObject> Car2;       ///< the second car's body
    Ref<GameObject> Car2Tyres;  ///< and its wheels
    Ref<GameObject> Car3;       ///< the third car's body
    Ref<GameObject> Car3Tyres;  ///< and its wheels
    int Count = 0;              ///< the stage reached: 0 first car, 1 past the first swap

    /// Anything passing through moves the swap on a stage.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
