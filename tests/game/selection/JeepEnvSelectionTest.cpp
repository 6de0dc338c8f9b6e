// The sky dialogue: green and mountain go on to the tasks, snow starts task 8, close goes back.
#include "game/selection/JeepEnvSelection.h"

#include "tests/game/selection/SelectionScene.h"

namespace rr::game::test {
namespace {

// Opens the sky dialogue over a visible stage and checks which key and which object each button
// changes. Mountain saves its sky and Green saves nothing, though both lead to the task panel.
// Snow skips that panel by saving the task itself and raising the spinner.
const std::string P = "SkyDialogue/";

class SkyDialogueTest : public SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        LoadMenu();
        // Put up before the dialogue opens, so that its first frame has something to hide.
        Obj("Stage")->SetActive(true);
        Open("SkyDialogue");
    }
};

TEST_F(SkyDialogueTest, FirstFrameHidesWhatIsBehindIt) {
    EXPECT_FALSE(Shown("TaskPanel"));
    EXPECT_FALSE(Shown("SelectionScene"));
    EXPECT_FALSE(Shown("Stage"));
    EXPECT_FALSE(Shown("Vehicles3D"));
}

TEST_F(SkyDialogueTest, GreenAfterMountainKeepsTheMountainSky) {
    EXPECT_TRUE(Tap(P + "Mountain"));
    EXPECT_EQ(Saved(keys::Jungle), 2);
    EXPECT_TRUE(Shown("TaskPanel"));

    // Taken down so that Green has to bring it up again. Green does not write the sky key, so the
    // 2 saved by Mountain stays.
    Obj("TaskPanel")->SetActive(false);
    EXPECT_TRUE(Tap(P + "Green"));
    EXPECT_EQ(Saved(keys::Jungle), 2);
    EXPECT_TRUE(Shown("TaskPanel"));
}

TEST_F(SkyDialogueTest, GreenLeavesTheSkyUnsaved) {
    EXPECT_TRUE(Tap(P + "Green"));
    EXPECT_FALSE(HasSaved(keys::Jungle));
}

TEST_F(SkyDialogueTest, SnowStartsTaskEightWhateverWasChosen) {
    // A different task is stored first to show that Snow overwrites it.
    Save(keys::SelectedTask, 3);
    EXPECT_TRUE(Tap(P + "Snow"));
    EXPECT_EQ(Saved(keys::SelectedTask), 8);
    EXPECT_TRUE(Shown("LoadingSpin"));
}

TEST_F(SkyDialogueTest, CloseBringsBackTheVehiclePageAndItsShowroom) {
    EXPECT_TRUE(Tap(P + "Close"));
    EXPECT_FALSE(Shown("SkyDialogue"));
    EXPECT_TRUE(Shown("VehiclePanel"));
    EXPECT_TRUE(Shown("Stage"));
    EXPECT_TRUE(Shown("Vehicles3D"));
}

}  // namespace
}  // namespace rr::game::test
