/*
 * Spins its object at a fixed rate and, when a Player-tagged collider enters, sends the run-ending
 * message to the linked controller.
 */
#include "game/world/Fan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// 18 degrees per second: 0.3 degrees a frame at 60 frames a second, a full turn in 20 seconds.
constexpr float kDegreesPerSecond = 90.0f * 0.2f;  // a slow sweep a careful driver can time

}  // namespace

void Fan::Update() { transform().Rotate({0, kDegreesPerSecond * Time::Get().deltaTime, 0}); }

void Fan::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    if (GameObject* controller = Need(TruckGamePlay, *this, "TruckGamePlay"))
        controller->SendMessage(Name(messages::GameOver));
}

void Fan::Describe(Reflect<Fan>& r) { r.field("TruckGamePlay", &Fan::TruckGamePlay); }

RR_REGISTER(Fan)

}  // namespace rr::game
