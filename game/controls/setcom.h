#pragma once
// Makes the player's vehicle lighter (400 kg) for 2 s at marked spots of a stunt track, so it
// carries over the jump; afterwards it always weighs 1000 kg again.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace rr::game {

class setcom : public Component {
    RR_TYPE(setcom)
public:
    Ref<Rigidbody> rb;  ///< the player vehicle's body, taken on the first frame

    /// Takes the body of the object tagged "Player".
    void Start() override;
    /// A "setcomvalue" spot: 400 kg now, 1000 kg in 2 s.
    void OnTriggerEnter(Collider* other) override;
    /// Back to 1000 kg.
    void wait();
};

}  // namespace rr::game
