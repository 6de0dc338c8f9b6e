/*
 * ShowO and HideO work as a pair around the objective panel through the shared global time scale:
 * once ShowO has dropped it to 0.1, it stays there until HideO or other code sets it again. HideBO
 * and ShowBOImge change only what is visible, so hiding the overlay does not bring the speed back.
 */
#include "game/menus/BlackOutHandler.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kObjectiveTimeScale = 0.1f;  // the drive creeps on while the player reads

bool FreeDrive() { return Prefs::Get().GetInt(keys::FreeMode) != 0; }

}  // namespace

void BlackOutHandler::ShowO() {
    if (FreeDrive()) return;
    Time::Get().timeScale = kObjectiveTimeScale;
    if (GameObject* o = Objective.get()) o->SetActive(true);
}

void BlackOutHandler::HideO() {
    // Comes before the free-drive test, so normal speed returns in both modes.
    Time::Get().timeScale = 1.0f;
    if (FreeDrive()) return;
    if (GameObject* o = Objective.get()) o->SetActive(false);
}

void BlackOutHandler::HideBO() { gameObject()->SetActive(false); }

void BlackOutHandler::ShowBOImge() {
    if (GameObject* o = Image.get()) o->SetActive(true);
}

void BlackOutHandler::Describe(Reflect<BlackOutHandler>& r) {
    r.field("Objective", &BlackOutHandler::Objective)
        .field("Image", &BlackOutHandler::Image)
        .method("ShowO", &BlackOutHandler::ShowO)
        .method("HideO", &BlackOutHandler::HideO)
        .method("HideBO", &BlackOutHandler::HideBO)
        .method("ShowBOImge", &BlackOutHandler::ShowBOImge);
}
RR_REGISTER(BlackOutHandler)

}  // namespace rr::game
