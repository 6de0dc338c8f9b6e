/*
 * Runs a timed opening on the object that carries it. Awake either switches that object off or
 * hides the regular objects, shows the fight and its camera, and schedules the two later steps.
 * Move starts the mover, and OriginalObjectsEnable undoes the hiding and showing.
 */
#include "game/world/InitialObjectOfLev3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr int kOpeningTask = 3;
constexpr float kMoveAt = 6.0f;
constexpr float kEndAt = 10.0f;

}  // namespace

void InitialObjectOfLev3::Awake() {
    // Leaving here, before any Invoke, keeps the other tasks free of both timed steps.
    if (Prefs::Get().GetInt(keys::SelectedTask) != kOpeningTask) {
        gameObject()->SetActive(false);
        return;
    }
    Invoke(Name(calls::Move), kMoveAt);
    gameObject()->SetActive(true);
    for (const Ref<GameObject>& o : ObjectsToHideFirst)
        if (GameObject* hidden = Need(o, *this, "ObjectsToHideFirst entry")) hidden->SetActive(false);
    // The ending is scheduled only after both the fight and its camera have been shown.
    if (!Show(FightingObjects, true, *this, "FightingObjects") || !Show(InitialCam, true, *this, "InitialCam")) return;
    Invoke(Name(calls::OriginalObjectsEnable), kEndAt);
}

void InitialObjectOfLev3::Move() {
    // The type is written with its namespace because inside this class the plain name means the
    // field.
    if (rr::game::MoveScript* mover = Need(MoveScript, *this, "MoveScript")) mover->Move();
}

void InitialObjectOfLev3::OriginalObjectsEnable() {
    // Time scale is restored first, ahead of the checks below that can return early.
    Time::Get().timeScale = 1;
    for (const Ref<GameObject>& o : ObjectsToHideFirst)
        if (GameObject* shown = Need(o, *this, "ObjectsToHideFirst entry")) shown->SetActive(true);
    if (!Show(FightingObjects, false, *this, "FightingObjects") || !Show(InitialCam, false, *this, "InitialCam")) return;
    gameObject()->SetActive(false);
}

void InitialObjectOfLev3::Describe(Reflect<InitialObjectOfLev3>& r) {
    r.field("InitialCam", &InitialObjectOfLev3::InitialCam)
        .field("ObjectsToHideFirst", &InitialObjectOfLev3::ObjectsToHideFirst)
        .field("FightingObjects", &InitialObjectOfLev3::FightingObjects)
        .field("MoveScript", &InitialObjectOfLev3::MoveScript)
        .method("Move", &InitialObjectOfLev3::Move)
        .method("OriginalObjectsEnable", &InitialObjectOfLev3::OriginalObjectsEnable);
}

RR_REGISTER(InitialObjectOfLev3)

}  // namespace rr::game
