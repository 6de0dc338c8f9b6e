/*
 * Turns nine saved flags into open or locked level buttons, and hands the chosen level to the next
 * scene. Awake copies the flags from Prefs into separate fields, and Start gathers those fields
 * into levelLocks, so Awake has to run first. A level choice travels through the static
 * PlayerPositionManager::currentLevel, which outlives the scene change.
 */
#include "game/farm/LevelLockManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/farm/PlayerPositionManager.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

LevelLockManager::LevelLockManager() : levelLocks(9, 0) {}

void LevelLockManager::Awake() {
    Prefs& p = Prefs::Get();
    // The order must match keys::NineLevels, since entry i of that list is read into field i here.
    int* copies[9] = {&levelTwo, &levelThere, &levelFour, &levelFive, &levelSix,
                      &levelSeven, &levelEight, &levelNine, &levelTen};
    for (int i = 0; i < 9; ++i) *copies[i] = p.GetInt(keys::NineLevels[i]);
}

void LevelLockManager::Start() {
    levelLocks = {levelTwo, levelThere, levelFour, levelFive, levelSix, levelSeven, levelEight, levelNine, levelTen};
    // Position i stands for level i + 2: i = 0 is level two and i = 8 is level ten. An entry
    // without a button is passed over and the rest keep their positions.
    for (int i = 0; i < 9; ++i) {
        GameObject* b = Entry(buttons, i, *this, "buttons");
        if (!b) continue;
        // Any value other than 0 counts as open. An open level loses its lock icon for good, while
        // a locked one keeps it and has its button turned off.
        if (levelLocks[static_cast<size_t>(i)] != 0) {
            if (GameObject* lock = b->GetChild(0)) GameObject::Destroy(lock);
        } else if (auto* button = b->GetComponent<Button>()) {
            button->interactable = false;
        }
    }
}

void LevelLockManager::startLevel(int levelNumber) {
    // Set before the load is requested, because PlayerPositionManager::Start reads it to build the
    // level.
    PlayerPositionManager::currentLevel = levelNumber;
    SceneManager::Get().LoadScene(std::string(scenes::loading));
}

void LevelLockManager::backToMain() { SceneManager::Get().LoadScene(std::string(scenes::startMenu)); }

void LevelLockManager::moveLeft() {
    if (Scrollbar* s = Need(viewSlider, *this, "viewSlider")) s->SetValue(s->value + slideValue);
}

void LevelLockManager::moveRight() {
    if (Scrollbar* s = Need(viewSlider, *this, "viewSlider")) s->SetValue(s->value - slideValue);
}

void LevelLockManager::Describe(Reflect<LevelLockManager>& r) {
    r.field("viewSlider", &LevelLockManager::viewSlider)
        .field("slideValue", &LevelLockManager::slideValue)
        .field("levelTwo", &LevelLockManager::levelTwo)
        .field("levelThere", &LevelLockManager::levelThere)
        .field("levelFour", &LevelLockManager::levelFour)
        .field("levelFive", &LevelLockManager::levelFive)
        .field("levelSix", &LevelLockManager::levelSix)
        .field("levelSeven", &LevelLockManager::levelSeven)
        .field("levelEight", &LevelLockManager::levelEight)
        .field("levelNine", &LevelLockManager::levelNine)
        .field("levelTen", &LevelLockManager::levelTen)
        .field("levelLocks", &LevelLockManager::levelLocks)
        .field("buttons", &LevelLockManager::buttons)
        .method("startLevel", &LevelLockManager::startLevel)
        .method("backToMain", &LevelLockManager::backToMain)
        .method("moveLeft", &LevelLockManager::moveLeft)
        .method("moveRight", &LevelLockManager::moveRight);
}
RR_REGISTER(LevelLockManager)

}  // namespace rr::game
