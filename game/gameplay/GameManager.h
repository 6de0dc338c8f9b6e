#pragma once
// The small level manager of the nine-level flow's scenes: pause and resume, the failed and
// complete menus with their sounds, restart, next level (unlocking the level just finished) and
// back to the start menu. Nothing here awards stars or coins. The level played is
// PlayerPositionManager::currentLevel.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace rr::game {

class GameManager : public Component {
    RR_TYPE(GameManager)
public:
    Ref<GameObject> pauseMenu;
    Ref<GameObject> levelFailedMenu;
    Ref<GameObject> levelCompleteMenu;
    Asset<AudioClip> levelCompleteSound;
    Asset<AudioClip> levelFailSound;
    Ref<AudioSource> mAudioSource;  ///< the first audio source of the scene, found on creation

    /// Normal time, menus hidden, the scene's sound source found.
    void Awake() override;

    /// Shows the pause menu and stops the world.
    void pauseGame();
    /// Hides it and runs the world again.
    void resumeGame();
    /// Reloads the scene that is loaded, by its place in the build list.
    void restartGame();
    /// The failed menu, its sound, the world stopped.
    void levelFailed();
    /// The complete menu, its sound, the world stopped. Nothing is saved.
    void levelComplete();
    /// Unlocks the level just played, counts up and loads the loading scene.
    void nextLevel();
    /// Loads the flow's start menu.
    void backToMain();
    /// Writes 1 to the key of level `number` + 2 ("levelTwo" for 0 ... "levelTen" for 8), and
    /// raises the mission list's highest open level to match.
    void unlockLevels(int number);
    /// The walker's first frame, told by the farmer (nothing to do here).
    void initPlayerPosition(GameObject* player);
    /// The walker got into vehicle `index` (nothing to do here).
    void SelectingVehicle(int index);

private:
    void ShowWithSound(const Ref<GameObject>& menu, const Asset<AudioClip>& sound);
};

}  // namespace rr::game
