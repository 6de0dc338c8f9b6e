/*
 * Sets up one level out of a scene that holds the objects of them all. Start reads the static
 * currentLevel once and passes that number to the items, the maps and the player's placement, so
 * the three lists must share one indexing. Items and maps of other levels are destroyed, so
 * another level needs a fresh load of the scene.
 */
#include "game/farm/PlayerPositionManager.h"

#include "engine/core/GameObject.h"

namespace rr::game {
namespace {

// Keeps entry `keep` of a level-indexed list and removes the rest; a number past the list
// keeps nothing.
void KeepOnly(const std::vector<Ref<GameObject>>& list, int keep) {
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* o = list[i].get();
        // Empty entries are skipped but still use up an index, so later levels keep their numbers.
        if (!o) continue;
        // With keep = 2 in a list of four, entry 2 is activated and 0, 1 and 3 are destroyed. A
        // negative number matches nothing.
        if (static_cast<int>(i) == keep) o->SetActive(true);
        else GameObject::Destroy(o);
    }
}

}  // namespace

void PlayerPositionManager::Start() {
    const int n = currentLevel;
    showHideLevelItems(n);
    showMap(n);
    // Without a holder the markers are left as they are.
    if (playerHolder) setPlayerPosition(n);
}

void PlayerPositionManager::showHideLevelItems(int n) { KeepOnly(levelItems, n); }

void PlayerPositionManager::showMap(int n) { KeepOnly(maps, n); }

void PlayerPositionManager::setPlayerPosition(int n) {
    GameObject* holder = playerHolder.get();
    for (size_t i = 0; i < playerPositions.size(); ++i) {
        GameObject* marker = playerPositions[i].get();
        if (!marker) continue;
        if (static_cast<int>(i) == n) {
            // The rotation is copied too, so the marker also decides which way the player faces at
            // the start.
            if (holder) holder->transform().SetPositionAndRotation(marker->transform().position(),
                                                                   marker->transform().rotation());
        } else {
            marker->SetActive(false);
        }
    }
}

void PlayerPositionManager::Describe(Reflect<PlayerPositionManager>& r) {
    r.field("playerPositions", &PlayerPositionManager::playerPositions)
        .field("levelItems", &PlayerPositionManager::levelItems)
        .field("maps", &PlayerPositionManager::maps)
        .field("playerHolder", &PlayerPositionManager::playerHolder)
        .field("num", &PlayerPositionManager::num)
        .method("showHideLevelItems", &PlayerPositionManager::showHideLevelItems)
        .method("showMap", &PlayerPositionManager::showMap)
        .method("setPlayerPosition", &PlayerPositionManager::setPlayerPosition);
}
RR_REGISTER(PlayerPositionManager)

}  // namespace rr::game
