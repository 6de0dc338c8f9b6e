#pragma once
// The farm's ten-level list: level one is always open, levels two to ten open by their saved
// flags. A locked level keeps its lock icon and its button takes no taps; a level button sets
// the level to play and loads the loading screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Scrollbar.h"

namespace rr::game {

class LevelLockManager : public Component {
    RR_TYPE(LevelLockManager)
public:
    Ref<Scrollbar> viewSlider;  ///< the list's scroll position
    float slideValue = 0;       ///< scroll step per arrow press
    int levelTwo = 0;           ///< copies of the saved flags of levels two to ten
    int levelThere = 0;
    int levelFour = 0;
    int levelFive = 0;
    int levelSix = 0;
    int levelSeven = 0;
    int levelEight = 0;
    int levelNine = 0;
    int levelTen = 0;
    std::vector<int> levelLocks;          ///< the same flags by position 0-8
    std::vector<Ref<GameObject>> buttons;  ///< the buttons of levels two to ten; child 0 is the lock icon

    /// Nine closed locks.
    LevelLockManager();
    /// Reads the nine saved flags.
    void Awake() override;
    /// Opens the buttons of the unlocked levels and disables the others.
    void Start() override;
    /// Plays level `levelNumber` (0 for the first): sets it and loads "loading".
    void startLevel(int levelNumber);
    /// Loads "startMenu".
    void backToMain();
    /// Scrolls one step on.
    void moveLeft();
    /// Scrolls one step back.
    void moveRight();
};

}  // namespace rr::game
