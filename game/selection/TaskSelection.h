#pragma once
// The task panel, the last step before a drive: one button per task, the locks from how far the
// player has come ("lockFrom"), the stars earned on each task, and Play, which starts the chosen
// task ("SelectedTask") through the loading spinner.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/menus/SoundController.h"
#include "game/promo/jsonParsing.h"

namespace rr::game {

class TaskSelection : public Component {
    RR_TYPE(TaskSelection)
public:
    Ref<Text> gemsvalue;                      ///< coin balance label
    std::vector<Ref<GameObject>> Tasks;       ///< one button per task (an image; child 1 its locked notice)
    std::vector<Ref<GameObject>> Taskslock;   ///< the lock markers; marker i sits on task i + 1
    int lockFrom = 0;                         ///< copy of the saved "lockFrom"
    Ref<GameObject> LoadingSpin;              ///< the loading spinner that starts the drive
    std::vector<Ref<GameObject>> LevelStars;  ///< per task, a holder of its star pictures
    Ref<GameObject> EnvSelection;             ///< the panel its back button returns to
    Ref<GameObject> MainMenu;                 ///< the main-menu page
    Ref<GameObject> playButton;               ///< the play button (carries a button)
    Ref<GameObject> VehicleSelection3d;       ///< the showroom's vehicle models
    Ref<SoundController> soundController;     ///< button clicks
    Ref<jsonParsing> jp;                      ///< the other-games strip, kept hidden here
    Ref<Text> TaskTitle;                      ///< the chosen task's title, shown before Drive
    Ref<Text> TaskObjective;                  ///< the chosen task's objective, shown before Drive
    std::vector<std::string> TaskTitles;      ///< per task, its title (from its level record)
    std::vector<std::string> TaskObjectives;  ///< per task, what it asks (from its level record)
    std::vector<Ref<GameObject>> TaskDone;    ///< per task, the mark of a task finished without stars

    /// Hides what lies behind the panel, shows the balance and the locks, and hides the
    /// other-games strip again 5 s later.
    void Start() override;

    /// A task button: chooses task `LNum` if it is playable, else shows its locked notice.
    void SelectLevelNum(int LNum);
    /// Colours the stars earned on task `LNo` yellow; a task finished without any star (a race,
    /// a chase, a finish line) shows its completed mark instead.
    void StarAssignment(int LNo);
    /// Starts the chosen task through the loading spinner.
    void PlayLevel();
    /// Back to the previous panel.
    void Close();
    /// Hides the lock markers of the tasks below "lockFrom".
    void InitLockLevels();
    /// Hides the other-games strip.
    void hide();

private:
    /// Shows task `task`'s title and objective.
    void ShowTaskText(int task);
};

}  // namespace rr::game
