/*
 * Runs a carousel in which index picks both the vehicle and its description. Each move wraps index
 * first and then passes it to the two show methods, which keeps the two lists in step. The final
 * choice arrives as an argument to jetSelection, not from index, and is saved before the level
 * list loads.
 */
#include "game/farm/SelectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// Hides entries instead of destroying them, so each can come back on a later move. A number
// outside the list hides them all.
void ShowOnly(const std::vector<Ref<GameObject>>& list, int number) {
    for (size_t i = 0; i < list.size(); ++i)
        if (GameObject* o = list[i].get()) o->SetActive(static_cast<int>(i) == number);
}

}  // namespace

// The time scale is shared between scenes, so a pause or slowdown left by an earlier one ends
// here.
void SelectionManager::Awake() { Time::Get().timeScale = 1; }

void SelectionManager::moveLeft() {
    // Steps 2, 1, 0 and then back to 2. The wrap is fixed at three entries, whatever the lists
    // hold.
    index = index <= 0 ? 2 : index - 1;
    showAndHide(index);
    changeDiscription(index);
}

void SelectionManager::moveRight() {
    // Steps 0, 1, 2 and then back to 0, with the same fixed count of three.
    index = index > 1 ? 0 : index + 1;
    showAndHide(index);
    changeDiscription(index);
}

void SelectionManager::showAndHide(int number) { ShowOnly(jets, number); }

void SelectionManager::changeDiscription(int number) { ShowOnly(descriptions, number); }

void SelectionManager::jetSelection(int num) {
    Prefs::Get().SetInt(keys::selectedJET, num);
    SceneManager::Get().LoadScene(std::string(scenes::levels));
}

void SelectionManager::backToMain() { SceneManager::Get().LoadScene(std::string(scenes::StartMenu)); }

void SelectionManager::Describe(Reflect<SelectionManager>& r) {
    r.field("jets", &SelectionManager::jets)
        .field("descriptions", &SelectionManager::descriptions)
        .field("index", &SelectionManager::index)
        .method("moveLeft", &SelectionManager::moveLeft)
        .method("moveRight", &SelectionManager::moveRight)
        .method("showAndHide", &SelectionManager::showAndHide)
        .method("changeDiscription", &SelectionManager::changeDiscription)
        .method("jetSelection", &SelectionManager::jetSelection)
        .method("backToMain", &SelectionManager::backToMain);
}
RR_REGISTER(SelectionManager)

}  // namespace rr::game
