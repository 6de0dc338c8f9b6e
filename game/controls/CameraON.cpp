/*
 * When the player's collider enters the trigger, a camera is shown and a coroutine slows the
 * global time scale, waits, then hides the camera and restores normal speed.
 */
#include "game/controls/CameraON.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kSlowScale = 0.5f;
constexpr float kSlowSeconds = 1.3f;  // game time: 2.6 s of real time at half speed

}  // namespace

void CameraON::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    // The routine starts only once the camera is shown, so a failed Show leaves the time scale
    // untouched.
    if (!Show(CameraOnOff, true, *this, "CameraOnOff")) return;
    StartCoroutine(Name(routines::CameraSlomo));
}

Routine CameraON::CameraSlomo() {
    if (!Show(TransparentCar, false, *this, "TransparentCar")) co_return;
    Time::Get().timeScale = kSlowScale;
    co_await WaitForSeconds(kSlowSeconds);
    if (!Show(CameraOnOff, false, *this, "CameraOnOff")) co_return;
    // Sets normal speed outright rather than a value saved on entry.
    Time::Get().timeScale = 1;
}

void CameraON::Describe(Reflect<CameraON>& r) {
    r.field("CameraOnOff", &CameraON::CameraOnOff)
        .field("TransparentCar", &CameraON::TransparentCar)
        .method("CameraSlomo", &CameraON::CameraSlomo);
}
RR_REGISTER(CameraON)

}  // namespace rr::game
