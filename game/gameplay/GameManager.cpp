/*
 * Turns a level's outcomes into menus, sounds and scene loads, with the global time scale as the
 * switch that stops and runs the world. Awake puts a new scene into its running state, pauseGame
 * and resumeGame flip the switch, and both endings share ShowWithSound. The static level index
 * outlives the scene, so nextLevel can unlock by it and advance it before the loading scene takes
 * over.
 */
#include "game/gameplay/GameManager.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Roots are tried in the World's order and the first hit wins, so with several sources in a scene
// that order decides which one plays the menu sounds. Null when no root has one.
AudioSource* FirstSourceInScene() {
    for (GameObject* root : World::Get().roots())
        if (auto* s = root->GetComponentInChildren<AudioSource>()) return s;
    return nullptr;
}

}  // namespace

void GameManager::Awake() {
    // A pause or an ending leaves the scale at 0 and restartGame does not touch it, so the
    // reloaded scene would stand still without this.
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
        Log::Debug("GameManager on " + gameObject()->path() + ": a menu is missing");
        return;
    }
    panel->SetActive(true);
    AudioSource* source = mAudioSource.get();
    if (!source) {
        Log::Debug("GameManager on " + gameObject()->path() + ": no audio source in the scene");
        return;
    }
    source->PlayOneShot(sound);
    Time::Get().timeScale = 0;
}

void GameManager::unlockLevels(int number) {
    // nextLevel counts up without a limit, so an index past the table is dropped here instead of
    // reading beyond its end.
    if (number < 0 || number >= static_cast<int>(std::size(keys::NineLevels))) return;
    Prefs::Get().SetInt(keys::NineLevels[number], 1);
}

void GameManager::nextLevel() {
    // Must come before the increment: at currentLevel 0 this writes entry 0, "levelTwo", and level
    // 1 becomes current. The other way round it would unlock "levelThree" and leave "levelTwo"
    // locked.
    unlockLevels(currentLevel);
    ++currentLevel;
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
        .method("unlockLevels", &GameManager::unlockLevels);
}

RR_REGISTER(GameManager)

}  // namespace rr::game
