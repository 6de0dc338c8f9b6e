// The task panel: locks from "lockFrom", choosing a task, stars, play and back.
#include "game/selection/TaskSelection.h"

#include "game/promo/jsonParsing.h"
#include "tests/game/selection/SelectionScene.h"

namespace rr::game::test {
namespace {

// The trailing slash matters: Obj() splits at the first one, so P + "Play" means the root
// "TaskPanel" and its child "Play".
const std::string P = "TaskPanel/";
constexpr int kTasks = 6;  // the fixture's task list
const glm::vec4 kYellow{1, 0.92f, 0.016f, 1};

std::string TaskPath(int t) { return P + "Tasks/Task" + std::to_string(t); }

class TaskPanelTest : public SelectionScene {
protected:
    // The menu is loaded before the test body runs, so keys a test saves afterwards still count,
    // because the panel reads them when Open() activates it.
    void SetUp() override {
        SelectionScene::SetUp();
        LoadMenu();
    }
    TaskSelection* Panel() { return Get<TaskSelection>("TaskPanel"); }
    /// Which lock markers are still up; marker i sits on task i + 1.
    std::vector<bool> Markers() {
        // Task 0 has no marker, so six tasks give five entries. Shown() also answers false for a
        // path that does not exist.
        std::vector<bool> up;
        for (int t = 1; t < kTasks; ++t) up.push_back(Shown(TaskPath(t) + "/Lock"));
        return up;
    }
};

TEST_F(TaskPanelTest, FirstFrameHidesWhatIsBehindAndTheStripTwice) {
    Save(keys::BusTotalCoins, 2500);
    // Both are switched on by hand first, so that finding them off later proves the panel did it.
    Obj("SkyDialogue")->SetActive(true);
    Obj("Promo/Strip")->SetActive(true);
    Frame();
    Open("TaskPanel");
    const double opened = Time::Get().time;
    EXPECT_EQ(TextOf(P + "Gems"), "2500");
    EXPECT_FALSE(Shown("SkyDialogue"));
    EXPECT_FALSE(Shown("MainMenuPage"));
    EXPECT_FALSE(Shown("Vehicles3D"));
    EXPECT_FALSE(Shown("Promo/Strip"));
    EXPECT_FALSE(Get<jsonParsing>("Promo")->showIconInMain);

    // The strip comes in late; the panel hides it again 5 s after it opened.
    Obj("Promo/Strip")->SetActive(true);
    // The two waits bracket the 5 s mark closely: six frames before it the strip still shows,
    // three frames after it is gone.
    RunUntil(opened + 4.9);
    EXPECT_TRUE(Shown("Promo/Strip"));
    RunUntil(opened + 5.05);
    EXPECT_FALSE(Shown("Promo/Strip"));
}

TEST_F(TaskPanelTest, LockMarkersBelowLockFromGoAway) {
    // With 3 saved, tasks 1 to 3 lose their markers while 4 and 5 keep them. A missing key reads
    // as 0, which clears none.
    struct Case {
        int lockFrom;  // -1: never saved
        std::vector<bool> up;
    } cases[] = {
        {-1, {true, true, true, true, true}},
        {0, {true, true, true, true, true}},
        {3, {false, false, false, true, true}},
        {25, {false, false, false, false, false}},  // past the end of the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockFrom);
        Prefs::Get().DeleteAll();
        if (c.lockFrom >= 0) Save(keys::lockFrom, c.lockFrom);
        // Markers hidden in the previous round stay hidden in that scene, so each case needs a
        // freshly loaded menu.
        LoadMenu();
        Open("TaskPanel");
        EXPECT_EQ(Markers(), c.up);
        EXPECT_EQ(Panel()->lockFrom, std::max(c.lockFrom, 0));
    }
}

TEST_F(TaskPanelTest, ALockedTaskShowsItsNoticeOnly) {
    Save(keys::lockFrom, 3);
    Save(keys::SelectedTask, 2);
    Open("TaskPanel");

    // A task is locked when its number is above lockFrom, here 4 against 3. The tap still clicks,
    // but neither the saved choice nor the Play button moves.
    EXPECT_TRUE(Tap(TaskPath(4)));
    EXPECT_TRUE(Shown(TaskPath(4) + "/Locked"));
    EXPECT_EQ(Saved(keys::SelectedTask), 2);
    EXPECT_FALSE(Shown(P + "Play"));
    // Task 2 is the saved choice, yet no task is coloured: the mark comes from a tap in this
    // visit, not from the key.
    for (int t = 0; t < kTasks; ++t) EXPECT_EQ(ColourOf(TaskPath(t)), kWhite) << t;

    // Task 3 is the last one playable.
    Obj(TaskPath(3) + "/Locked")->SetActive(true);
    EXPECT_TRUE(Tap(TaskPath(3)));
    EXPECT_EQ(Saved(keys::SelectedTask), 3);
    EXPECT_EQ(ColourOf(TaskPath(3)), kChosen);
    EXPECT_TRUE(Shown(P + "Play"));
    EXPECT_TRUE(Get<Button>(P + "Play")->interactable);
    EXPECT_FALSE(Shown(TaskPath(3) + "/Locked"));
    EXPECT_TRUE(Shown(TaskPath(4) + "/Locked"));  // a notice stays until its own task is chosen
}

TEST_F(TaskPanelTest, FreshInstallOffersTaskZeroOnly) {
    Open("TaskPanel");
    Tap(TaskPath(1));
    EXPECT_TRUE(Shown(TaskPath(1) + "/Locked"));
    // Saved() would answer 0 for a missing key, the same as a chosen task 0, so the key itself is
    // looked for. The -1 default below serves the same end.
    EXPECT_FALSE(HasSaved(keys::SelectedTask));
    Tap(TaskPath(0));
    EXPECT_EQ(Saved(keys::SelectedTask, -1), 0);
    EXPECT_TRUE(Shown(P + "Play"));
}

// With lockFrom at 5 the whole list is open, so both taps count and the second has to take the
// colour off the first.
TEST_F(TaskPanelTest, TheSelectionMarkFollowsTheLastChoice) {
    Save(keys::lockFrom, 5);
    Open("TaskPanel");
    Tap(TaskPath(2));
    Tap(TaskPath(1));
    EXPECT_EQ(Saved(keys::SelectedTask), 1);
    for (int t = 0; t < kTasks; ++t) EXPECT_EQ(ColourOf(TaskPath(t)), t == 1 ? kChosen : kWhite) << t;
}

TEST_F(TaskPanelTest, ANumberOutsideTheListChangesNothing) {
    // A lockFrom of 25 keeps the lock from turning 6 away (6 is not above 25), so the list bounds
    // alone must reject it.
    Save(keys::lockFrom, 25);
    Save(keys::SelectedTask, 2);
    Open("TaskPanel");
    for (int bad : {kTasks, -1}) {
        Panel()->SelectLevelNum(bad);
        EXPECT_EQ(Saved(keys::SelectedTask), 2) << bad;
        EXPECT_FALSE(Shown(P + "Play")) << bad;
    }
}

// Task 0 has no star key and task 3 has a saved 0; both must end with no yellow star. Star s is
// lit when s is below the earned count, so one star lights Star0 alone.
TEST_F(TaskPanelTest, StarsComeFromTheSavedKeys) {
    Save(keys::Star(1), 1);
    Save(keys::Star(2), 3);
    Save(keys::Star(3), 0);
    Open("TaskPanel");
    for (int t = 0; t < 4; ++t) Panel()->StarAssignment(t);
    const int earned[] = {0, 1, 3, 0};
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(ColourOf(TaskPath(t) + "/Stars/Star" + std::to_string(s)), s < earned[t] ? kYellow : kDim)
                << "task " << t << " star " << s;
}

TEST_F(TaskPanelTest, PlayHandsOverToTheSpinner) {
    Open("TaskPanel");
    Tap(TaskPath(0));
    // Tap() runs no frame, so this is the game time of the tap and the waits below count from it.
    const double played = Time::Get().time;
    EXPECT_TRUE(Tap(P + "Play"));
    EXPECT_TRUE(Shown("LoadingSpin"));
    EXPECT_FALSE(Shown("TaskPanel"));
    EXPECT_EQ(Saved(keys::SelectedTask, -1), 0);

    // One game second later the spinner has replaced the menu with the drive.
    RunUntil(played + 0.95);
    EXPECT_EQ(SceneManager::Get().activeScene(), scenes::MainMenu);
    RunUntil(played + 1.1);
    EXPECT_EQ(SceneManager::Get().activeScene(), scenes::GamePlay);
    EXPECT_NE(GameObject::Find(objects::GamePlayController), nullptr);
    EXPECT_EQ(Obj("TaskPanel"), nullptr);
}

TEST_F(TaskPanelTest, BackReturnsToThePreviousPanelAndTheShowroom) {
    Open("TaskPanel");
    EXPECT_TRUE(Tap(P + "Close"));
    EXPECT_FALSE(Shown("TaskPanel"));
    // The sky dialogue was not opened in this test, so it is Close that brings it up, along with
    // the showroom the panel had hidden.
    EXPECT_TRUE(Shown("SkyDialogue"));
    EXPECT_TRUE(Shown("Vehicles3D"));
}

}  // namespace
}  // namespace rr::game::test
