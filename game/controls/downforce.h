#pragma once
// Presses the player's vehicle onto a stunt track with a force that grows with the square of its
// speed, and keeps the respawn marker 5 m above where the vehicle last was on the track. The fall
// trigger reads the marker (`lastpostion`) to put a fallen vehicle back, so this sits on the
// vehicle object that carries its collider.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace rr::game {

class downforce : public Component {
    RR_TYPE(downforce)
public:
    Ref<Rigidbody> body;               ///< the vehicle's body; no force while empty
    bool checkisgrounded = false;      ///< inside at least one trigger tagged "track"
    float liftCoefficient = 0;         ///< N per (m/s) squared; negative presses down
    float SecondLifeCoefficient = 0;   ///< used instead on tasks 15 and above
    Ref<GameObject> lastpostion;       ///< the respawn marker

    /// Picks the task's force factor and starts refreshing the marker (1 s, then every 15 s).
    void Start() override;
    /// The downforce, once a frame along this object's up, at this object's position.
    void Update() override;
    /// Into one more track zone: on the track.
    void OnTriggerEnter(Collider* other) override;
    /// Out of one track zone: off the track once it was the last one.
    void OnTriggerExit(Collider* other) override;

    /// Moves the marker 5 m above this object's local position, only while on the track.
    void Setlastposition();

private:
    // Adjacent decks' zones touch: the next is entered before the last is left, so the flag
    // follows how many zones the vehicle is in, not the latest contact.
    int zonesInside_ = 0;
};

}  // namespace rr::game
