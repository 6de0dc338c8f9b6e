#pragma once
// Buttons any menu page can use without a script of its own: open a link, go to a scene by name,
// quit the game.
#include <string>

#include "engine/core/Component.h"

namespace rr::game {

class SocailManager : public Component {
    RR_TYPE(SocailManager)
public:
    /// Opens the link the button passes (web and store links only; anything else is refused).
    void openThisLink(std::string link);
    /// Loads the scene of that name in one go, at the end of this frame.
    void gotoLevel(std::string levelName);
    /// Quits the game.
    void quitGame();
};

}  // namespace rr::game
