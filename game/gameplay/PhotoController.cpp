/*
 * Runs one photo spot in two steps. Entering the trigger slows the global time scale, hands the
 * vehicle to the photo camera script and switches the cameras on; the delayed Reset restores the
 * speed, passes the chain on and updates the counter.
 */
#include "game/gameplay/PhotoController.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr float kResetDelay = 0.8f;
// Starts counting once Reset has put the scale back to 1, so unlike the delay above it is not
// stretched by the slow motion.
constexpr float kRemoveDelay = 0.2f;
}  // namespace

void PhotoController::Start() {
    if (Need(camera, *this, "camera")) camera->SetActive(false);
}

void PhotoController::OnTriggerEnter(Collider* other) {
    if (reached_ || !other || !other->gameObject()->CompareTag(tags::Player)) return;
    reached_ = true;
    Time::Get().timeScale = kPhotoTimeScale;
    if (!Need(PCH, *this, "PCH")) return;
    // The script gets its vehicle before the camera object is switched on, so playertrans is
    // already filled when the camera becomes active.
    PCH->playertrans = other->gameObject();
    if (!Need(camera, *this, "camera")) return;
    camera->SetActive(true);
    if (!Need(MainCamera, *this, "MainCamera")) return;
    MainCamera->SetActive(true);
    Invoke(calls::Reset, kResetDelay);
}

void PhotoController::Reset() {
    Time::Get().timeScale = 1.0f;
    // Removal is delayed, so the rest of this method still works on a live object.
    GameObject::Destroy(gameObject(), kRemoveDelay);
    if (NextPhoto) NextPhoto->SetActive(true);  // optional: without it the chain ends here
    if (isFinal) {
        if (!Need(gameplay, *this, "gameplay")) return;
        // The win is reported before the counter moves, so the controller gets the message while
        // the label still shows the old count.
        gameplay->SendMessage(messages::JeepGameCompleted);
    }
    if (!Need(PH, *this, "PH")) return;
    PH->UpdateTargetCount();
}

void PhotoController::Describe(Reflect<PhotoController>& r) {
    r.field("PCH", &PhotoController::PCH)
        .field("camera", &PhotoController::camera)
        .field("MainCamera", &PhotoController::MainCamera)
        .field("NextPhoto", &PhotoController::NextPhoto)
        .field("isFinal", &PhotoController::isFinal)
        .field("PH", &PhotoController::PH)
        .field("gameplay", &PhotoController::gameplay)
        .method(calls::Reset.data(), &PhotoController::Reset);
}
RR_REGISTER(PhotoController)

}  // namespace rr::game
