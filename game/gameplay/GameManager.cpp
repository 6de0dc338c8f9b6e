/*
 * Switches the menu panels and the global time scale together: pausing, failing or completing a
 * level sets the scale to 0, and here only resumeGame or the next Awake sets it back to 1.
 * Completing a level stores nothing. Progress is written when nextLevel runs, which unlocks from
 * the current index, counts it up and loads the loading scene.
 */
#include "game/gameplay/GameManager.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/farm/PlayerPositionManager.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// An empty reference is skipped without a log line, so a scene may leave out menus it does not
// use.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Takes the first hit in root order, so which source plays the menu sounds depends on how the
// scene's roots are ordered; null when no root holds one.
AudioSource* FirstSourceInScene() {
    for (GameObject* root : World::Get().roots())
        if (auto* s = root->GetComponentInChildren<AudioSource>()) return s;
    return nullptr;
}

}  // namespace

void GameManager::Awake() {
    // restartGame, nextLevel and backToMain load a scene without touching the scale, so a level
    // left from a stopped menu relies on this line to run again.
    Time::Get().timeScale = 1;
    Show(pauseMenu, false);
    Show(levelFailedMenu, false);
    Show(levelCompleteMenu, false);
    mAudioSource = FirstSourceInScene();
}

void GameManager::pauseGame() {
    Show(pauseMenu, true);
    Time::Get().timeScale = 0;
}

void GameManager::resumeGame() {
    Show(pauseMenu, false);
    Time::Get().timeScale = 1;
}

void GameManager::restartGame() { SceneManager::Get().LoadScene(SceneManager::Get().activeBuildIndex()); }

void GameManager::levelFailed() { ShowWithSound(levelFailedMenu, levelFailSound); }

void GameManager::levelComplete() { ShowWithSound(levelCompleteMenu, levelCompleteSound); }

void GameManager::ShowWithSound(const Ref<GameObject>& menu, const Asset<AudioClip>& sound) {
    GameObject* panel = menu.get();
    if (!panel) {
        // Returning here also skips the sound and the time stop, so the world keeps running
        // instead of freezing with no menu to leave it by.
        Log::Debug("GameManager on " + gameObject()->path() + ": a menu is missing");
        return;
    }
    panel->SetActive(true);
    // A scene without a sound source still stops behind its menu: the sound is all it misses.
    if (AudioSource* source = mAudioSource.get()) source->PlayOneShot(sound);
    else Log::Debug("GameManager on " + gameObject()->path() + ": no audio source in the scene");
    Time::Get().timeScale = 0;
}

void GameManager::unlockLevels(int number) {
    // Indexes outside the key table are ignored, so neither pref is written for them.
    if (number < 0 || number >= static_cast<int>(std::size(keys::NineLevels))) return;
    Prefs::Get().SetInt(keys::NineLevels[number], 1);
    // The mission list opens every level up to "UnlockedLevels"; the level just opened is
    // number + 1 there. Raised only: replaying an early level keeps the later ones open.
    Prefs& prefs = Prefs::Get();
    // For example, number 2 sets NineLevels[2] and raises a stored 2 to 3, while a stored 5 stays
    // 5.
    if (prefs.GetInt(keys::UnlockedLevels) < number + 1) prefs.SetInt(keys::UnlockedLevels, number + 1);
}

void GameManager::initPlayerPosition(GameObject*) {}

void GameManager::SelectingVehicle(int) {}

void GameManager::nextLevel() {
    // Must come before the increment: the index of the level just played selects the key that
    // opens the one after it.
    unlockLevels(PlayerPositionManager::currentLevel);
    ++PlayerPositionManager::currentLevel;
    SceneManager::Get().LoadScene(std::string(scenes::loading));
}

void GameManager::backToMain() { SceneManager::Get().LoadScene(std::string(scenes::startMenu)); }

void GameManager::Describe(Reflect<GameManager>& r) {
    r.field("pauseMenu", &GameManager::pauseMenu)
        .field("levelFailedMenu", &GameManager::levelFailedMenu)
        .field("levelCompleteMenu", &GameManager::levelCompleteMenu)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("levelFailSound", &GameManager::levelFailSound)
        .field("mAudioSource", &GameManager::mAudioSource)
        .method("pauseGame", &GameManager::pauseGame)
        .method("resumeGame", &GameManager::resumeGame)
        .method("restartGame", &GameManager::restartGame)
        .method("levelFailed", &GameManager::levelFailed)
        .method("levelComplete", &GameManager::levelComplete)
        .method("nextLevel", &GameManager::nextLevel)
        .method("backToMain", &GameManager::backToMain)
        .method("unlockLevels", &GameManager::unlockLevels)
        .method("initPlayerPosition", &GameManager::initPlayerPosition)
        .method("SelectingVehicle", &GameManager::SelectingVehicle);
}

RR_REGISTER(GameManager)

}  // namespace rr::game
