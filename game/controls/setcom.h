#pragma once
// Makes the player's vehicle lighter (400 kg) for 2 s at marked spots of a stunt track, so it
// carries over the jump; afterwards it weighs what it weighed before the spot.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace rr::game {

class setcom : public Component {
    RR_TYPE(setcom)
public:
    Ref<Rigidbody> rb;  ///< the player vehicle's body, taken on the first frame

    /// Takes the body of the object tagged "Player".
    void Start() override;
    /// A "setcomvalue" spot: 400 kg now, the vehicle's own mass again in 2 s.
    void OnTriggerEnter(Collider* other) override;
    /// Back to the vehicle's own mass.
    void wait();

private:
    // The mass before the first spot of a run of spots; 0 while the vehicle is not lightened.
    float ownKg_ = 0;
};

}  // namespace rr::game
