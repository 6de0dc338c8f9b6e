/*
 * Turns the saved "lockFrom" counter into what the panel shows and allows, and stores the player's
 * choice under "SelectedTask". Start prepares the panel once; after that the button handlers run
 * on their own, and SelectLevelNum is where a choice is tested, marked, saved and described before
 * the play button appears. One task number indexes the buttons, star holders, done marks and texts
 * alike, while the lock markers are shifted by one. Required references are tested as they are
 * needed, so a missing one ends the method there and leaves its earlier steps in place.
 */
#include "game/selection/TaskSelection.h"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/selection/SelectionLook.h"
#include "game/state/GameKeys.h"

namespace rr::game {

namespace {
// Counted from Start, which has already hidden the icons once by then.
constexpr float kHideIconsAgainSeconds = 5.0f;
}  // namespace

// InitLockLevels returns nothing, so a gap among the lock markers does not stop the steps after
// it, whereas a missing panel reference does.
void TaskSelection::Start() {
    if (!Need(jp, *this, "jp")) return;
    jp->showIconInMain = false;
    jp->HideIcons();
    if (!Need(gemsvalue, *this, "gemsvalue")) return;
    gemsvalue->SetText(std::to_string(Prefs::Get().GetInt(keys::BusTotalCoins)));
    if (!Show(EnvSelection, false, *this, "EnvSelection")) return;
    if (!Show(MainMenu, false, *this, "MainMenu")) return;
    InitLockLevels();
    if (!Show(VehicleSelection3d, false, *this, "VehicleSelection3d")) return;
    // The strip may still be on its way in when the panel opens.
    Invoke(Name(calls::hide), kHideIconsAgainSeconds);
}

void TaskSelection::InitLockLevels() {
    // With no saved value this is 0: no marker is hidden and task 0, which has none, is the one
    // open task.
    lockFrom = Prefs::Get().GetInt(keys::lockFrom);
    // "lockFrom" grows past the last task once everything is done: the list simply ends there.
    const int unlocked = std::min(lockFrom, static_cast<int>(Taskslock.size()));
    // With lockFrom at 3, markers 0, 1 and 2 go, which sit on tasks 1, 2 and 3. That matches
    // SelectLevelNum, which accepts 0 to 3. Markers are only hidden here, never shown again.
    for (int i = 0; i < unlocked; ++i)
        if (!ShowEntry(Taskslock, i, false, *this, "Taskslock")) return;
}

void TaskSelection::SelectLevelNum(int LNum) {
    if (!look::Click(soundController, *this)) return;
    // A number outside the list would be saved as the next drive's task before the panel
    // noticed; it is turned away before anything changes.
    GameObject* task = Entry(Tasks, LNum, *this, "Tasks");
    if (!task) return;
    // The counter itself is playable: at 4, task 4 passes and task 5 shows its notice. The saved
    // value is read afresh because the lockFrom field is only a copy from the last InitLockLevels.
    // A refused tap leaves an earlier choice and its highlight untouched.
    if (Prefs::Get().GetInt(keys::lockFrom) < LNum) {
        GameObject* notice = task->GetChild(1);
        if (!notice) return Missing(*this, task->name() + " has no locked notice");
        notice->SetActive(true);
        return;
    }
    GameObject* play = Need(playButton, *this, "playButton");
    Button* button = play ? play->GetComponent<Button>() : nullptr;
    if (!button) {
        if (play) Missing(*this, "playButton has no button");
        return;
    }
    button->interactable = true;
    // Whitening every button spares remembering the previous choice and leaves a single one
    // highlighted. It also proves that each task has an image before the choice is saved.
    for (int i = 0; i < static_cast<int>(Tasks.size()); ++i) {
        GameObject* t = Entry(Tasks, i, *this, "Tasks");
        Image* background = t ? t->GetComponent<Image>() : nullptr;
        if (!background) {
            if (t) Missing(*this, t->name() + " has no image");
            return;
        }
        background->color = look::kWhite;
    }
    Prefs::Get().SetInt(keys::SelectedTask, LNum);
    task->GetComponent<Image>()->color = look::kChosen;  // every task has an image by now
    play->SetActive(true);
    // An earlier tap, made while the task was still locked, may have left this notice up.
    GameObject* notice = task->GetChild(1);
    if (!notice) return Missing(*this, task->name() + " has no locked notice");
    notice->SetActive(false);
    ShowTaskText(LNum);
}

void TaskSelection::ShowTaskText(int task) {
    // The player reads what the task asks before Drive, not after the loading.
    if (!Need(TaskTitle, *this, "TaskTitle") || !Need(TaskObjective, *this, "TaskObjective")) return;
    // Only the upper end needs testing, since SelectLevelNum has already passed the number through
    // Entry. Both lists are checked before either label is set, so title and objective change
    // together; with 12 titles, task 12 changes neither.
    if (task >= static_cast<int>(TaskTitles.size()) || task >= static_cast<int>(TaskObjectives.size()))
        return Missing(*this, "no title or objective for task " + std::to_string(task));
    TaskTitle->SetText(TaskTitles[task]);
    TaskObjective->SetText(TaskObjectives[task]);
}

void TaskSelection::StarAssignment(int LNo) {
    GameObject* holder = Entry(LevelStars, LNo, *this, "LevelStars");
    if (!holder) return;
    Prefs& prefs = Prefs::Get();
    const int stars = prefs.GetInt(keys::Star(LNo));
    // Two stars colour children 0 and 1; further pictures keep the colour they have.
    for (int i = 0; i < stars; ++i) {
        GameObject* star = holder->GetChild(i);
        Graphic* picture = star ? star->GetComponent<Graphic>() : nullptr;
        if (!picture) return Missing(*this, holder->name() + " has no star picture " + std::to_string(i));
        picture->color = look::kYellow;
    }
    // Finishing the newest task opened the next, so every task below "lockFrom" was finished once;
    // one that paid no stars still shows that it was.
    GameObject* done = Entry(TaskDone, LNo, *this, "TaskDone");
    if (!done) return;
    // Set in both directions, so an old mark also disappears. With lockFrom at 5 and no stars,
    // task 3 shows the mark and task 5 does not; one star on task 3 hides it.
    done->SetActive(stars == 0 && LNo < prefs.GetInt(keys::lockFrom));
}

// The spinner comes up before the panel goes, so if it cannot be shown the panel stays on screen.
void TaskSelection::PlayLevel() {
    if (!look::Click(soundController, *this)) return;
    if (!Show(LoadingSpin, true, *this, "LoadingSpin")) return;
    gameObject()->SetActive(false);
}

// Brings back two of the objects Start hid; the main-menu page stays hidden, and a task already
// saved stays saved.
void TaskSelection::Close() {
    if (!look::Click(soundController, *this)) return;
    gameObject()->SetActive(false);
    if (!Show(EnvSelection, true, *this, "EnvSelection")) return;
    Show(VehicleSelection3d, true, *this, "VehicleSelection3d");
}

void TaskSelection::hide() {
    if (!Need(jp, *this, "jp")) return;
    jp->HideIcons();
}

// "hide" is registered through the same constant that Start schedules, so the two spellings cannot
// drift apart.
void TaskSelection::Describe(Reflect<TaskSelection>& r) {
    r.field("gemsvalue", &TaskSelection::gemsvalue)
        .field("Tasks", &TaskSelection::Tasks)
        .field("Taskslock", &TaskSelection::Taskslock)
        .field("lockFrom", &TaskSelection::lockFrom)
        .field("LoadingSpin", &TaskSelection::LoadingSpin)
        .field("LevelStars", &TaskSelection::LevelStars)
        .field("EnvSelection", &TaskSelection::EnvSelection)
        .field("MainMenu", &TaskSelection::MainMenu)
        .field("playButton", &TaskSelection::playButton)
        .field("VehicleSelection3d", &TaskSelection::VehicleSelection3d)
        .field("soundController", &TaskSelection::soundController)
        .field("jp", &TaskSelection::jp)
        .field("TaskTitle", &TaskSelection::TaskTitle)
        .field("TaskObjective", &TaskSelection::TaskObjective)
        .field("TaskTitles", &TaskSelection::TaskTitles)
        .field("TaskObjectives", &TaskSelection::TaskObjectives)
        .field("TaskDone", &TaskSelection::TaskDone)
        .method("SelectLevelNum", &TaskSelection::SelectLevelNum)
        .method("StarAssignment", &TaskSelection::StarAssignment)
        .method("PlayLevel", &TaskSelection::PlayLevel)
        .method("Close", &TaskSelection::Close)
        .method("InitLockLevels", &TaskSelection::InitLockLevels)
        .method(calls::hide.data(), &TaskSelection::hide);
}

RR_REGISTER(TaskSelection)

}  // namespace rr::game
