/*
 * Spins the pickup each frame and, when the player's vehicle enters, works through three steps in
 * order: press and unlock the nitro button, hide the visible part, set the gauge. A missing object
 * ends the sequence there, with the earlier steps already done.
 */
#include "game/controls/pickupnos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// What a pickup leaves in the gauge: set, not added, so a fuller gauge drops to it.
constexpr float kPickupCharge = 0.2f;

}  // namespace

// Scaling by the frame's time keeps the spin rate the same at any frame rate: 90 degrees per
// second over a 0.02 s frame is 1.8 degrees.
void pickupnos::Update() { transform().Rotate(rotationDirection * Time::Get().deltaTime); }

void pickupnos::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;

    GameObject* buttonObject = GameObject::FindWithTag(tags::nosbutton);
    Button* nitro = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
    if (!nitro) {
        Log::Debug("pickupnos on " + gameObject()->path() + ": no nitro button to press");
        return;
    }
    nitro->SetPressed(true);
    nitro->interactable = true;

    GameObject* visible = nosfpx.get();
    if (!visible) {
        Log::Debug("pickupnos on " + gameObject()->path() + ": nothing to hide");
        return;
    }
    visible->SetActive(false);

    GameObject* gaugeObject = GameObject::FindWithTag(tags::nosred);
    Image* gauge = gaugeObject ? gaugeObject->GetComponent<Image>() : nullptr;
    if (!gauge) {
        Log::Debug("pickupnos on " + gameObject()->path() + ": no nitro gauge to fill");
        return;
    }
    // A gauge at 0.05 rises to 0.2 here, and one at 0.9 falls to 0.2.
    gauge->fillAmount = kPickupCharge;
}

void pickupnos::Describe(Reflect<pickupnos>& r) {
    r.field("nosfpx", &pickupnos::nosfpx).field("rotationDirection", &pickupnos::rotationDirection);
}

RR_REGISTER(pickupnos)

}  // namespace rr::game
