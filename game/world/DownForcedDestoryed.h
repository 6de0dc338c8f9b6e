#pragma once
// A stretch of stunt track where the vehicle's down-force gives out for five seconds, once.
#include "engine/core/Component.h"

namespace rr::game {

class DownForcedDestoryed : public Component {
    RR_TYPE(DownForcedDestoryed)
public:
    Ref<GameObject> refrenceobj;  ///< the vehicle whose down-force was switched off
    int cont = 0;                 ///< times the trigger fired; it fires only while this is 0

    /// The first player vehicle in loses its down-force for 5.0 s.
    void OnTriggerEnter(Collider* other) override;
    /// Gives the vehicle its down-force back.
    void waitForGetDown();
};

}  // namespace rr::game
