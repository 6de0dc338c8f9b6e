#pragma once
// Keeps the menu's rate-us dialogue out of sight when the menu starts; the dialogue is found by
// its object name when the scene does not hand it over.
#include "engine/core/Component.h"

namespace rr::game {

class MainMenuButtons : public Component {
    RR_TYPE(MainMenuButtons)
public:
    Ref<GameObject> RateusDialogue;  ///< the rate-us dialogue; found as "RateUsDialogue" when empty

    /// Finds the dialogue if needed, then hides it.
    void Start() override;
    /// Hides the rate-us dialogue, if there is one.
    void CloseRateUs();
};

}  // namespace rr::game
