/*
 * Keeps the enemy in the scene for one task only and plays the arrest when a player vehicle enters
 * its trigger. Start reads the chosen task and switches this object and its waypoints on or off
 * together. The trigger then stops the body, shows the banner, turns the vehicle camera off,
 * schedules the banner's removal and shows CriminalAnim, in that order, ending early at the first
 * part that is missing.
 */
#include "game/world/EnemyScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr int kChaseTask = 5;
constexpr float kBannerFor = 1.0f;  // game seconds

}  // namespace

void EnemyScript::Start() {
    // An absent key reads as 0, which is not the chase task, so without a saved choice the enemy
    // stays off.
    Lnum = Prefs::Get().GetInt(keys::SelectedTask);
    const bool here = Lnum == kChaseTask;
    gameObject()->SetActive(here);
    Show(wayPoints, here, *this, "wayPoints");
}

void EnemyScript::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    Rigidbody* body = Need(GetComponent<Rigidbody>(), *this, "its rigid body");
    if (!body) return;
    // Kinematic, so that forces and contacts no longer move the body.
    body->SetKinematic(true);
    if (!Show(BustedController, true, *this, "BustedController")) return;
    GameObject* camera = Need(GameObject::Find(objects::MainCamera), *this, "the vehicle camera object");
    if (!camera) return;
    camera->SetActive(false);
    // Scheduled ahead of CriminalAnim, so the banner still closes when that object is missing.
    Invoke(Name(calls::ClosedBustedController), kBannerFor);
    if (!Show(CriminalAnim, true, *this, "CriminalAnim")) return;
    // Set last, so true means that every step above went through.
    CollisionFlage = true;
}

void EnemyScript::ClosedBustedController() { Show(BustedController, false, *this, "BustedController"); }

void EnemyScript::PausedClick() { Show(BustedController, false, *this, "BustedController"); }

void EnemyScript::Describe(Reflect<EnemyScript>& r) {
    r.field("BustedController", &EnemyScript::BustedController)
        .field("PausedController", &EnemyScript::PausedController)
        .field("GamePlayController", &EnemyScript::GamePlayController)
        .field("CriminalAnim", &EnemyScript::CriminalAnim)
        .field("CollisionFlage", &EnemyScript::CollisionFlage)
        .field("wayPoints", &EnemyScript::wayPoints)
        .field("Lnum", &EnemyScript::Lnum)
        .method("ClosedBustedController", &EnemyScript::ClosedBustedController)
        .method("PausedClick", &EnemyScript::PausedClick);
}

RR_REGISTER(EnemyScript)

}  // namespace rr::game
