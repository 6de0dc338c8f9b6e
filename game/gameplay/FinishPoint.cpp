/*
 * Runs the finishing sequence once the player's vehicle enters the trigger. The coroutine saves
 * the unlock first, then schedules the control presses and the end of the slow motion, and last
 * shows the camera and the dialog. Those scheduled calls run on their own, so they still happen
 * when the coroutine ends early.
 */
#include "game/gameplay/FinishPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/state/GameKeys.h"
#include "game/state/Progress.h"

namespace rr::game {
namespace {

constexpr float kPressAfter = 0.5f;       // game seconds
constexpr float kReleaseAfter = 2.0f;
constexpr float kSlowScale = 0.2f;
constexpr float kSlowFor = 0.2f;
constexpr float kDialogFirstWait = 0.1f;
constexpr float kDialogSecondWait = 2.0f;

const Name kLevelComplete("level_complete");

}  // namespace

void FinishPoint::Update() {
    // Tried again each frame while empty, so a vehicle that appears later is still found. The
    // trigger goes by the tag and does not need this reference.
    if (!PlayerCar) PlayerCar = GameObject::FindWithTag(tags::Player);
}

void FinishPoint::OnTriggerEnter(Collider* other) {
    if (!other || islevelWin || !other->gameObject()->CompareTag(tags::Player)) return;
    StartCoroutine(kLevelComplete);
    // From here on further contacts are turned away, so several colliders of one vehicle start a
    // single sequence and raise the unlock counter once.
    islevelWin = true;
}

Routine FinishPoint::level_complete() {
    // Only finishing the newest unlocked task opens the next one; replays leave the counter.
    // Read and raised under one lock, so a second copy of the game cannot raise it twice.
    Prefs& prefs = Prefs::Get();
    prefs.Batch([&] {
        const int counter = prefs.GetInt(keys::lockFrom);
        const int task = prefs.GetInt(keys::SelectedTask);
        if (progress::CompletionUnlocks(task, counter)) prefs.SetInt(keys::lockFrom, counter + 1);
    });

    // The controls are held from 0.5 to 2.0 game seconds, and are released just before the dialog
    // opens at about 2.1.
    Invoke(Name(calls::enablepressing), kPressAfter);
    Invoke(Name(calls::disablepressing), kReleaseAfter);
    Time::Get().timeScale = kSlowScale;
    // This delay runs in slowed game time: 0.2 game seconds at a fifth of the speed last about one
    // real second.
    Invoke(Name(calls::enabletruetimescale), kSlowFor);

    GameObject* camera = finishcamera.get();
    // Without a camera the dialog is not opened either, but the unlock is already saved and normal
    // time still returns.
    if (!camera) {
        Log::Debug("FinishPoint on " + gameObject()->path() + ": no finishing camera");
        co_return;
    }
    camera->SetActive(true);

    co_await WaitForSeconds(kDialogFirstWait);
    co_await WaitForSeconds(kDialogSecondWait);

    GameObject* dialog = levelcompletedialog.get();
    if (!dialog) {
        Log::Debug("FinishPoint on " + gameObject()->path() + ": no completion dialog");
        co_return;
    }
    dialog->SetActive(true);
}

void FinishPoint::enablepressing() { Press(true); }

void FinishPoint::disablepressing() { Press(false); }

void FinishPoint::enabletruetimescale() { Time::Get().timeScale = 1; }

void FinishPoint::Press(bool on) {
    // The left control is set before the brake is looked up. Press and release take the same path,
    // so when only the brake is missing, left is still let go again.
    for (const Ref<GameObject>* control : {&leftbutton, &breakbutton}) {
        GameObject* o = control->get();
        Selectable* button = o ? o->GetComponent<Selectable>() : nullptr;
        if (!button) {
            Log::Debug("FinishPoint on " + gameObject()->path() + ": a finishing control is missing");
            return;
        }
        button->SetPressed(on);
    }
}

void FinishPoint::Describe(Reflect<FinishPoint>& r) {
    r.field("leftbutton", &FinishPoint::leftbutton)
        .field("breakbutton", &FinishPoint::breakbutton)
        .field("finishcamera", &FinishPoint::finishcamera)
        .field("PlayerCar", &FinishPoint::PlayerCar)
        .field("levelcompletedialog", &FinishPoint::levelcompletedialog)
        .field("islevelWin", &FinishPoint::islevelWin)
        .method("level_complete", &FinishPoint::level_complete)
        .method("enablepressing", &FinishPoint::enablepressing)
        .method("disablepressing", &FinishPoint::disablepressing)
        .method("enabletruetimescale", &FinishPoint::enabletruetimescale);
}

RR_REGISTER(FinishPoint)

}  // namespace rr::game
