/*
 * Handles one checkpoint in a chain, from the player's touch to the reveal of its successor. The
 * touch shows the tick and hides the marker, then the selected task decides what follows. In most
 * tasks a delayed Reset removes this checkpoint, activates the next, updates the count and
 * restarts the clock. In the release task Reset is not scheduled: the clock stops and a timed
 * series of screens plays instead.
 */
#include "game/gameplay/CheckPointController.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr float kResetDelay = 0.2f;
// Counted from Reset, not from the touch, so the checkpoint goes about 0.2 + 0.2 = 0.4 seconds
// after it is reached.
constexpr float kRemoveDelay = 0.2f;
constexpr float kJantaDelay = 2.0f;
constexpr float kPausedDelay = 7.0f;
}  // namespace

void CheckPointController::Start() {
    if (Need(Tick, *this, "Tick")) Tick->gameObject()->SetActive(false);
}

void CheckPointController::OnTriggerEnter(Collider* other) {
    // A passed checkpoint ignores further touches, so driving back through it before it is removed
    // cannot count twice.
    if (passed_ || !other || !other->gameObject()->CompareTag(tags::Player)) return;
    if (!Need(Tick, *this, "Tick")) return;
    Tick->gameObject()->SetActive(true);
    // Only the drawing is switched off; the object itself has to last until its delayed calls have
    // run.
    if (auto* marker = GetComponent<Renderer>()) marker->SetEnabled(false);
    passed_ = true;
    if (Prefs::Get().GetInt(keys::SelectedTask) != kReleaseTask) {
        Invoke(calls::Reset, kResetDelay);
        return;
    }
    // The band's stop is the arrival: the clock stops here, not when the festival is over, so
    // arriving in the last seconds cannot still run out of time.
    reachedStop_ = true;
    if (Need(ChTimer, *this, "ChTimer")) ChTimer->StopTimer();
    if (!Need(RealsePerSonScreen, *this, "RealsePerSonScreen")) return;
    RealsePerSonScreen->SetActive(true);
    // Both delays run from the arrival: the first screen gives way to Janta at 2 seconds and the
    // paused screen follows at 7, five seconds later.
    Invoke(calls::showJanta, kJantaDelay);
    Invoke(calls::PausedClick, kPausedDelay);
}

void CheckPointController::Reset() {
    // Removal is delayed, so the rest of this method still runs on a live object.
    GameObject::Destroy(gameObject(), kRemoveDelay);
    if (NextCheckPoint) NextCheckPoint->SetActive(true);  // optional: without it the chain ends here
    // The win is announced before the count and the clock are updated.
    if (isFinal) {
        if (!Need(gameplay, *this, "gameplay")) return;
        gameplay->SendMessage(messages::JeepGameCompleted);
    }
    if (!Need(CPH, *this, "CPH")) return;
    CPH->UpdateTargetCount();
    // The last checkpoint restarts the clock too, with its own time, while the win plays out.
    if (!Need(ChTimer, *this, "ChTimer")) return;
    ChTimer->StartTimer(NextCPTime);
}

void CheckPointController::showJanta() {
    if (!Need(RealsePerSonScreen, *this, "RealsePerSonScreen")) return;
    RealsePerSonScreen->SetActive(false);
    if (!Need(Janta, *this, "Janta")) return;
    Janta->SetActive(true);
}

void CheckPointController::PausedClick() {
    if (Need(PausedScreen, *this, "PausedScreen")) PausedScreen->SetActive(true);
}

void CheckPointController::Describe(Reflect<CheckPointController>& r) {
    // The three delayed methods are registered under the same calls constants that Invoke is
    // given, so a name has to change in both places at once.
    r.field("NextCheckPoint", &CheckPointController::NextCheckPoint)
        .field("NextCPTime", &CheckPointController::NextCPTime)
        .field("isFinal", &CheckPointController::isFinal)
        .field("CPH", &CheckPointController::CPH)
        .field("gameplay", &CheckPointController::gameplay)
        .field("ChTimer", &CheckPointController::ChTimer)
        .field("RealsePerSonScreen", &CheckPointController::RealsePerSonScreen)
        .field("PausedScreen", &CheckPointController::PausedScreen)
        .field("Janta", &CheckPointController::Janta)
        .field("Tick", &CheckPointController::Tick)
        .method(calls::Reset.data(), &CheckPointController::Reset)
        .method(calls::showJanta.data(), &CheckPointController::showJanta)
        .method(calls::PausedClick.data(), &CheckPointController::PausedClick);
}
RR_REGISTER(CheckPointController)

}  // namespace rr::game
