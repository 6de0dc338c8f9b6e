/*
 * Applies a speed-squared force to the vehicle's body each frame and, on a repeating timer, moves
 * the respawn marker to the vehicle. The trigger callbacks count track zones and derive
 * checkisgrounded from the count. Setlastposition reads that flag, so the marker keeps its last
 * on-track place during a jump.
 */
#include "game/controls/downforce.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr int kSecondLifeFromTask = 15;   // the later stunt tracks are tuned with the second factor
constexpr float kMarkerFirst = 1.0f;      // seconds
constexpr float kMarkerPeriod = 15.0f;    // seconds
constexpr float kMarkerHeight = 5.0f;     // metres above the vehicle

bool IsTrack(const Collider* other) { return other && other->gameObject()->CompareTag(tags::track); }

}  // namespace

void downforce::Start() {
    // From task 15 on the second factor overwrites liftCoefficient itself, so Update needs no task
    // check.
    if (Prefs::Get().GetInt(keys::SelectedTask) >= kSecondLifeFromTask) liftCoefficient = SecondLifeCoefficient;
    InvokeRepeating(Name(calls::Setlastposition), kMarkerFirst, kMarkerPeriod);
}

void downforce::Update() {
    Rigidbody* rb = body.get();
    if (!rb) return;
    const glm::vec3 v = rb->velocity();
    // The dot product of the velocity with itself is the speed squared: at 20 m/s with a factor of
    // -2 this gives -2 * 400 = -800 N along up, which presses down.
    const float size = liftCoefficient * glm::dot(v, v);
    rb->AddForceAtPosition(transform().up() * size, transform().position());
}

void downforce::OnTriggerEnter(Collider* other) {
    if (!IsTrack(other)) return;
    ++zonesInside_;
    checkisgrounded = true;
}

void downforce::OnTriggerExit(Collider* other) {
    if (!IsTrack(other)) return;
    // An exit without a counted entry must not take the count below zero, or leaving one of two
    // overlapping zones later would clear the flag while the vehicle is still in the other.
    if (zonesInside_ > 0) --zonesInside_;
    checkisgrounded = zonesInside_ > 0;
}

void downforce::Setlastposition() {
    if (!checkisgrounded) return;
    GameObject* marker = lastpostion.get();
    if (!marker) {
        Log::Debug("downforce on " + gameObject()->path() + ": no respawn marker");
        return;
    }
    // Local position on purpose: the vehicle sits at the top of the hierarchy, where it is the
    // world position.
    marker->transform().SetPosition(transform().localPosition() + glm::vec3(0, kMarkerHeight, 0));
}

void downforce::Describe(Reflect<downforce>& r) {
    r.field("body", &downforce::body)
        .field("checkisgrounded", &downforce::checkisgrounded)
        .field("liftCoefficient", &downforce::liftCoefficient)
        .field("SecondLifeCoefficient", &downforce::SecondLifeCoefficient)
        .field("lastpostion", &downforce::lastpostion)
        .method("Setlastposition", &downforce::Setlastposition);
}

RR_REGISTER(downforce)

}  // namespace rr::game
