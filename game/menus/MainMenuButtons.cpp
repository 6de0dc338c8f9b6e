/*
 * Start settles which dialogue to use and then hides it through CloseRateUs, which can also be
 * called by name later.
 */
#include "game/menus/MainMenuButtons.h"

#include "engine/core/Log.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void MainMenuButtons::Start() {
    // The lookup's result is kept in the field, so later calls need no search.
    if (!RateusDialogue) RateusDialogue = GameObject::Find(objects::RateUsDialogue);
    CloseRateUs();
}

void MainMenuButtons::CloseRateUs() {
    GameObject* dialogue = RateusDialogue.get();
    if (!dialogue) {
        Log::Debug("MainMenuButtons: no rate-us dialogue in this scene");
        return;
    }
    dialogue->SetActive(false);
}

void MainMenuButtons::Describe(Reflect<MainMenuButtons>& r) {
    r.field("RateusDialogue", &MainMenuButtons::RateusDialogue).method("CloseRateUs", &MainMenuButtons::CloseRateUs);
}
RR_REGISTER(MainMenuButtons)

}  // namespace rr::game
