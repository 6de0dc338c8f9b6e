#pragma once
// One load on a cargo vehicle's bed (a crate, a sack, a barrel). Strapped down it is part of the
// vehicle: its collider rides in the vehicle's body and its own body waits switched off. When
// the driving asks more of it than its grip on the bed can give (a crash or hard braking, a
// sharp turn at speed, a hard landing, the vehicle tipping over) it breaks loose and becomes a
// body of its own, thrown with the speed it had. Once it has then been off the bed for a moment
// (out across the bed, or dropped below it) it tells the gameplay controller that one piece of
// cargo is lost, once; whatever happens to it afterwards counts no more.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rr {
class Rigidbody;
}

namespace rr::game {

class CargoItem : public Component {
    RR_TYPE(CargoItem)
public:
    Ref<GameObject> vehicle;    ///< the vehicle it rides on; empty: the topmost object above it
    Ref<GameObject> Gpc;        ///< the gameplay controller; empty: "GamePlayController"
    float grip = 0.8f;          ///< pull across the bed it holds, in g, before it slides
    float landingLimit = 5.0f;  ///< push up from the bed it survives, in g, before it bounces loose
    float bounce = 0.4f;        ///< share of a landing's speed it bounces up with when it bounces loose
    float maxDistance = 1.6f;   ///< metres it may wander from its place on the bed, across the bed
    float dropMargin = 0.6f;    ///< metres below its place on the bed that count as fallen off
    float lostAfter = 0.3f;     ///< game seconds it must stay off before it counts as lost

    /// Remembers where on the vehicle it was loaded.
    void Start() override;
    /// Forgets the vehicle's last speed: after a respawn there is nothing to compare with.
    void OnEnable() override;
    /// Feels the bed's motion and breaks loose when it is too rough.
    void FixedUpdate() override;
    /// Watches whether it is still on the bed.
    void Update() override;

    /// Frees the load from the bed now, moving as the bed did (also when a crash knocks it).
    void BreakLoose();

    /// True once it has broken loose from the bed.
    bool loose() const { return loose_; }
    /// True once this load has been reported lost.
    bool lost() const { return lost_; }

private:
    GameObject* Vehicle();
    Rigidbody* VehicleBody();
    bool OffTheBed();
    void Loosen(const glm::vec3& velocity);
    void Lost();

    glm::vec3 place_{0};    // its position in the vehicle's frame when loaded
    bool placed_ = false;
    glm::vec3 lastVel_{0};  // the vehicle's velocity at the last step
    glm::vec3 lastPos_{0};  // and its position
    glm::vec3 felt_{0};     // the push of the bed on the load, per kg, smoothed, vehicle frame
    bool havePrev_ = false;
    bool loose_ = false;
    float offFor_ = 0;
    bool lost_ = false;
};

}  // namespace rr::game
