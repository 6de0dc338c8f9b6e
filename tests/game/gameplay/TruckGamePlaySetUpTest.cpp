// The drive built from the menu's saved selections: task content, level record, vehicle and its
// start pose, texts, sky, objective panels, the timed intro and help overlay, cargo loading, the
// HUD toggles and the free drive.
#include <glm/gtc/epsilon.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Timer.h"
#include "tests/game/gameplay/TruckGamePlayTest.h"

namespace rr::game::test {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
bool SamePose(const GameObject* a, const GameObject* b) {
    return Near(a->transform().position(), b->transform().position()) &&
           std::abs(glm::dot(a->transform().rotation(), b->transform().rotation())) > 0.9999f;
}

using TruckGamePlaySetUp = GamePlayScene;

TEST_F(TruckGamePlaySetUp, CheckpointTaskWithTheTruckFromSavedKeys) {
    Save(keys::lifeSave, 1);  // left over from the last drive
    Save(keys::Jungle, 1);
    TruckGamePlay* gp = Drive(0, 3);
    ASSERT_NE(gp, nullptr);
    Frame();  // destroyed groups and vehicles are gone at the end of the first frame

    EXPECT_EQ(Saved(keys::lifeSave, -1), 0);
    EXPECT_EQ(gp->LevelNo, 0);
    EXPECT_FALSE(gp->isFreeMode);
    EXPECT_TRUE(gp->isArrowControll);

    // Only task 0's content survives, and the other slots are cleared.
    EXPECT_TRUE(Active("Tasks/Task0"));
    EXPECT_EQ(Obj("Tasks/Task1"), nullptr);
    EXPECT_EQ(Obj("Tasks/Task2"), nullptr);
    ASSERT_EQ(gp->TLevels.size(), 3u);
    EXPECT_EQ(gp->TLevels[0].get(), Obj("Tasks/Task0"));
    EXPECT_EQ(gp->TLevels[1].get(), nullptr);
    EXPECT_EQ(gp->TLevels[2].get(), nullptr);
    EXPECT_TRUE(Active("Tasks/FirstTaskTrigger"));  // task 0's own trigger

    // Vehicle 3, inactive in the scene, is activated and stands at the record's start; the
    // rickshaw is gone. A cargo drive although the provisional "SelectedBus" = 1 test said no.
    EXPECT_EQ(gp->SelectedRickShaw.get(), Obj("Vehicles/Truck"));
    EXPECT_TRUE(Active("Vehicles/Truck"));
    EXPECT_EQ(Obj("Vehicles/RickShaw"), nullptr);
    EXPECT_TRUE(gp->isCargoAuto);
    EXPECT_TRUE(SamePose(Obj("Vehicles/Truck"), Obj("Starts/Start0")));
    EXPECT_EQ(gp->SelectedLevelInfo.get(), Obj("Levels/Level0")->GetComponent<LevelInfoRickShaw>());

    EXPECT_EQ(TextOf("HUD/ObjectiveText"), "Pass every checkpoint");
    EXPECT_EQ(TextOf("HUD/MainObjectiveText"), "Reach the market before the time runs out");
    EXPECT_EQ(RenderSettings::activeSky(), Obj("Skies/SunSet")->GetComponent<Sky>());

    EXPECT_TRUE(Active("Objectives/CheckPointTarget"));
    EXPECT_FALSE(Active("Objectives/ObjectTarget"));
    EXPECT_FALSE(Active("Objectives/PhotoTarget"));

    for (const char* hidden : {"HUD/TimesUp", "HUD/OutOfFuel", "HUD/GameOver", "HUD/GameComplete", "HUD/Paused",
                               "HUD/Timer", "HUD/Parking", "HUD/Loading", "HUD/Flash", "HUD/Help",
                               "HUD/TargetPanel"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("HUD/HelpText"));
}

TEST_F(TruckGamePlaySetUp, CheckpointCountdownStartsTwoSecondsInWithTheRecordsTime) {
    Drive(0, 3);
    auto* timer = Obj("Objectives/CheckPointTarget/Countdown")->GetComponent<Timer>();
    ASSERT_NE(timer, nullptr);
    RunUntil(1.95);
    EXPECT_FALSE(timer->isRunning);
    RunUntil(2.05);
    EXPECT_TRUE(timer->isRunning);
    // 1800 sixtieths handed over, less at most the ticks of the few frames since.
    EXPECT_LE(timer->CurrentTime, 1800.0f);
    EXPECT_GT(timer->CurrentTime, 1790.0f);
}

TEST_F(TruckGamePlaySetUp, ObjectivePanelsFollowTheRecordsFlags) {
    struct Case {
        int task;
        bool objects, photos, checkpoints;
    } cases[] = {
        {0, false, false, true},
        {1, true, true, false},  // two kinds at once
        {2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.task));
        TruckGamePlay* gp = Drive(c.task, 0);
        EXPECT_EQ(Active("Objectives/ObjectTarget"), c.objects);
        EXPECT_EQ(Active("Objectives/PhotoTarget"), c.photos);
        EXPECT_EQ(Active("Objectives/CheckPointTarget"), c.checkpoints);
        EXPECT_EQ(gp->IsInvoking(calls::StartObjectTargetTimer), c.objects);
        EXPECT_EQ(gp->IsInvoking(calls::StartCheckPointTargetTimer), c.checkpoints);
        EXPECT_EQ(Shown("Tasks/FirstTaskTrigger"), c.task == 0);
    }
}

TEST_F(TruckGamePlaySetUp, PassengerVehicleOnTaskOne) {
    Save(keys::SelectedBus, 1);  // what the menu wrote last time does not matter
    TruckGamePlay* gp = Drive(1, 0);
    Frame();
    EXPECT_FALSE(gp->isCargoAuto);
    EXPECT_EQ(gp->SelectedRickShaw.get(), Obj("Vehicles/RickShaw"));
    EXPECT_EQ(Obj("Vehicles/Truck"), nullptr);
    EXPECT_TRUE(SamePose(Obj("Vehicles/RickShaw"), Obj("Starts/Start1")));
    EXPECT_TRUE(Active("Tasks/Task1"));
    EXPECT_EQ(TextOf("HUD/ObjectiveText"), "Collect and snap");
}

TEST_F(TruckGamePlaySetUp, SkyByJungle) {
    struct Case {
        int jungle;  // -1: never written
        const char* sky;
    } cases[] = {{-1, "Skies/Forest"}, {0, "Skies/Forest"}, {1, "Skies/SunSet"}, {2, "Skies/Mountain"},
                 {3, "Skies/Scene"},   {-5, "Skies/Scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Jungle " + std::to_string(c.jungle));
        Prefs::Get().DeleteAll();
        if (c.jungle != -1) Save(keys::Jungle, c.jungle);
        Drive(2, 0);
        EXPECT_EQ(RenderSettings::activeSky(), Obj(c.sky)->GetComponent<Sky>());
    }
}

TEST_F(TruckGamePlaySetUp, IntroImagesForFiveSecondsAndHelpAfterTenUntilDismissed) {
    TruckGamePlay* gp = Drive(2, 0);
    EXPECT_TRUE(Shown("HUD/Intro1"));
    EXPECT_TRUE(Shown("HUD/Intro2"));
    RunUntil(4.95);
    EXPECT_TRUE(Shown("HUD/Intro1"));
    RunUntil(5.05);
    EXPECT_FALSE(Shown("HUD/Intro1"));
    EXPECT_FALSE(Shown("HUD/Intro2"));

    RunUntil(9.95);
    EXPECT_FALSE(Shown("HUD/Help"));
    RunUntil(10.05);
    EXPECT_TRUE(Shown("HUD/Help"));

    // The camera button dismisses it for good; the key holds 11.
    Tap("HUD/CameraButton");
    EXPECT_FALSE(Shown("HUD/Help"));
    EXPECT_EQ(Saved(keys::firsttimeHelp), 11);
    EXPECT_FALSE(gp->IsInvoking(calls::inithelp));

    // The next drive never shows it, and the camera button leaves it alone.
    Time::Get().Reset();
    gp = Load();
    EXPECT_FALSE(gp->IsInvoking(calls::inithelp));
    RunUntil(10.5);
    EXPECT_FALSE(Shown("HUD/Help"));
    Obj("HUD/Help")->SetActive(true);
    Tap("HUD/CameraButton");
    EXPECT_TRUE(Shown("HUD/Help"));
    EXPECT_EQ(Saved(keys::firsttimeHelp), 11);
}

TEST_F(TruckGamePlaySetUp, CargoLoadingPicksTheRecordsSet) {
    TruckGamePlay* gp = Drive(0, 3);  // task 0 loads set 0: six bricks
    gp->initRickShawAssets();
    EXPECT_TRUE(Shown("Vehicles/Truck/CargoHolder/Bricks"));
    EXPECT_FALSE(Shown("Vehicles/Truck/CargoHolder/Crates"));
    EXPECT_TRUE(Shown("HUD/AssetIcons/Icon0"));
    EXPECT_FALSE(Shown("HUD/AssetIcons/Icon1"));
    EXPECT_EQ(gp->SelectedAssets.get(), Obj("Vehicles/Truck/CargoHolder/Bricks"));
    EXPECT_EQ(gp->maxtarget, 6);
    EXPECT_EQ(gp->currenttarget, 6);
    EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), "6 / 6");

    gp = Drive(1, 3);  // set 1: three crates
    gp->initRickShawAssets();
    EXPECT_FALSE(Shown("Vehicles/Truck/CargoHolder/Bricks"));
    EXPECT_TRUE(Shown("Vehicles/Truck/CargoHolder/Crates"));
    EXPECT_FALSE(Shown("HUD/AssetIcons/Icon0"));
    EXPECT_TRUE(Shown("HUD/AssetIcons/Icon1"));
    EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), "3 / 3");
}

TEST_F(TruckGamePlaySetUp, CargoSetBeyondTheHolderSelectsNothing) {
    TruckGamePlay* gp = Drive(2, 3);  // task 2's record asks for set 5 of 2
    Obj("HUD/TargetPanel/TargetText")->GetComponent<Text>()->SetText("untouched");
    Obj("Vehicles/Truck/CargoHolder/Bricks")->SetActive(true);
    gp->initRickShawAssets();
    EXPECT_FALSE(Shown("Vehicles/Truck/CargoHolder/Bricks"));
    EXPECT_FALSE(Shown("Vehicles/Truck/CargoHolder/Crates"));
    EXPECT_FALSE(Shown("HUD/AssetIcons/Icon0"));
    EXPECT_FALSE(Shown("HUD/AssetIcons/Icon1"));
    EXPECT_EQ(gp->SelectedAssets.get(), nullptr);
    EXPECT_EQ(gp->maxtarget, 0);
    EXPECT_EQ(gp->currenttarget, 0);
    EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), "untouched");
}

TEST_F(TruckGamePlaySetUp, PassengerDriveHidesTheCargoCounter) {
    TruckGamePlay* gp = Drive(0, 0);
    Obj("HUD/TargetPanel")->SetActive(true);
    gp->initRickShawAssets();
    EXPECT_FALSE(Shown("HUD/TargetPanel"));
    // The rickshaw's first child doubles as its holder: its one "set" is the seat.
    EXPECT_EQ(gp->SelectedAssets.get(), Obj("Vehicles/RickShaw/Passenger0/Seat"));
    EXPECT_EQ(gp->maxtarget, 1);
}

TEST_F(TruckGamePlaySetUp, FreeDriveKeepsEveryGroupAndStartsAtAFreeSpot) {
    Save(keys::FreeMode, 1);
    TruckGamePlay* gp = Drive(1, 0);
    Frame();
    EXPECT_TRUE(gp->isFreeMode);
    for (const char* group : {"Tasks/Task0", "Tasks/Task1", "Tasks/Task2"}) {
        ASSERT_NE(Obj(group), nullptr) << group;
        EXPECT_FALSE(Shown(group)) << group;
    }
    EXPECT_EQ(gp->SelectedLevelInfo.get(), nullptr);
    EXPECT_FALSE(Active("Objectives/ObjectTarget"));
    EXPECT_FALSE(Active("Objectives/PhotoTarget"));
    EXPECT_FALSE(Active("Objectives/CheckPointTarget"));
    EXPECT_FALSE(gp->IsInvoking(calls::StartObjectTargetTimer));

    GameObject* rickshaw = Obj("Vehicles/RickShaw");
    ASSERT_EQ(gp->SelectedRickShaw.get(), rickshaw);
    EXPECT_EQ(Obj("Vehicles/Truck"), nullptr);
    int spots = 0;
    for (int i = 0; i < 10; ++i) spots += SamePose(rickshaw, Obj("FreeSpots/Spot" + std::to_string(i)));
    EXPECT_EQ(spots, 1);
    for (const char* figure : {"Passenger0", "Passenger1", "Passenger2"})
        EXPECT_FALSE(rickshaw->FindChild(figure)->activeSelf()) << figure;
}

TEST_F(TruckGamePlaySetUp, HudToggles) {
    TruckGamePlay* gp = Drive(0, 3);

    // Arrows first, then the wheel, then arrows again.
    Tap("HUD/ControlSwitch");
    EXPECT_FALSE(gp->isArrowControll);
    EXPECT_TRUE(Shown("HUD/Steering"));
    EXPECT_TRUE(Shown("HUD/ArrowIcon"));
    EXPECT_FALSE(Shown("HUD/Arrow"));
    EXPECT_FALSE(Shown("HUD/SteeringIcon"));
    Tap("HUD/ControlSwitch");
    EXPECT_TRUE(gp->isArrowControll);
    EXPECT_TRUE(Shown("HUD/Arrow"));
    EXPECT_TRUE(Shown("HUD/SteeringIcon"));
    EXPECT_FALSE(Shown("HUD/Steering"));
    EXPECT_FALSE(Shown("HUD/ArrowIcon"));

    Image* picture = Obj("HUD/SoundButton")->GetComponent<Image>();
    Tap("HUD/SoundButton");
    EXPECT_FALSE(Shown("HUD/SoundOnOff"));
    EXPECT_EQ(picture->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(gp->Count, 1);
    Tap("HUD/SoundButton");
    EXPECT_TRUE(Shown("HUD/SoundOnOff"));
    EXPECT_EQ(picture->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(gp->Count, 0);

    // The truck's siren sits under child 11; two presses bring it back to its first state.
    Tap("HUD/LightsButton");
    EXPECT_TRUE(Shown("Vehicles/Truck/Lights/Siren"));
    EXPECT_FALSE(gp->SirenFlage);
    Tap("HUD/LightsButton");
    EXPECT_FALSE(Shown("Vehicles/Truck/Lights/Siren"));
    EXPECT_TRUE(gp->SirenFlage);
}

TEST_F(TruckGamePlaySetUp, RickshawSirenSitsUnderChildTwelve) {
    Drive(0, 0);
    GameObject* rickshaw = Obj("Vehicles/RickShaw");
    ASSERT_EQ(rickshaw->GetChild(12), Obj("Vehicles/RickShaw/Lights"));
    Tap("HUD/LightsButton");
    EXPECT_TRUE(Shown("Vehicles/RickShaw/Lights/Siren"));
}

TEST_F(TruckGamePlaySetUp, OnFootDriverMessagesAreAcceptedAndChangeNothing) {
    TruckGamePlay* gp = Drive(0, 3);
    GameObject* vehicle = gp->SelectedRickShaw.get();
    const int errors = Log::ErrorCount();
    EXPECT_TRUE(Message(messages::initPlayerPosition, Value(Obj("Vehicles"))));
    EXPECT_TRUE(Message(messages::SelectingVehicle, Value(2)));
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_EQ(gp->SelectedRickShaw.get(), vehicle);
    EXPECT_TRUE(gp->isCargoAuto);
}

TEST_F(TruckGamePlaySetUp, ControllerWithNothingSetEndsEveryOperationQuietly) {
    // A controller dropped into an empty scene: every handler and every operation reachable by
    // name runs into empty references and stops there, without an error and without a crash.
    auto* gp = GameObject::Create(std::string(objects::GamePlayController))->AddComponent<TruckGamePlay>();
    Frame();
    const int errors = Log::ErrorCount();
    for (const auto& m : gp->typeInfo().methods) {
        SCOPED_TRACE(m->name);
        Value arg;
        if (m->arg == ArgKind::Int) arg = Value(0);
        if (m->arg == ArgKind::Object) arg = Value(static_cast<GameObject*>(nullptr));
        EXPECT_TRUE(gp->gameObject()->SendMessage(m->id, arg));
        Time::Get().timeScale = 1;
    }
    Run(12);
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_EQ(Controller(), gp);  // nothing asked for a scene load
}

}  // namespace
}  // namespace rr::game::test
