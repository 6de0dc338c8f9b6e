#include "game/menus/SocailManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/net/Net.h"

namespace rr::game {

void SocailManager::openThisLink(std::string link) {
    // The opener takes http, https and store links only: a button that names a local file or a
    // script is logged and ignored rather than handed to the system.
    Net::OpenLink(link);
}

void SocailManager::gotoLevel(std::string levelName) {
    // Scenes are looked up by name in the build list, never as a path, so a name cannot reach
    // outside the game's own scenes; an unknown one is logged by the scene manager.
    SceneManager::Get().LoadScene(levelName);
}

void SocailManager::quitGame() {
    Log::Info("SocailManager: quitting");
    Screen::Get().quitRequested = true;
}

void SocailManager::Describe(Reflect<SocailManager>& r) {
    r.method("openThisLink", &SocailManager::openThisLink)
        .method("gotoLevel", &SocailManager::gotoLevel)
        .method("quitGame", &SocailManager::quitGame);
}
RR_REGISTER(SocailManager)

}  // namespace rr::game
