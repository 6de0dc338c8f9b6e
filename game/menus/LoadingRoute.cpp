/*
 * Redirects the loading screen by writing its own LevelName into the LoadingManager on the same
 * object, depending on which scene ran before.
 */
#include "game/menus/LoadingRoute.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "game/gameplay/SceneRef.h"
#include "game/menus/LoadingManager.h"

namespace rr::game {

void LoadingRoute::Awake() {
    const std::string& before = SceneManager::Get().previousScene();
    // An empty list matches no scene, so the loader keeps the LevelName it has.
    if (std::find(after.begin(), after.end(), before) == after.end()) return;
    if (auto* loader = Need(GetComponent<LoadingManager>(), *this, "a LoadingManager on this object"))
        loader->LevelName = LevelName;
}

void LoadingRoute::Describe(Reflect<LoadingRoute>& r) {
    r.field("after", &LoadingRoute::after).field("LevelName", &LoadingRoute::LevelName);
}
RR_REGISTER(LoadingRoute)

}  // namespace rr::game
