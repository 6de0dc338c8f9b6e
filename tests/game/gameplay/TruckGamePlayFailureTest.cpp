// How a drive ends without success and how the player leaves it: the end panels and their time
// scale, cargo loss, pause, restart / next / home, and the continue bought with coins after a
// fall.
#include "engine/audio/AudioSource.h"
#include "game/gameplay/SaveLifeCounterHandler.h"
#include "tests/game/gameplay/TruckGamePlayTest.h"

namespace rr::game::test {
namespace {

using TruckGamePlayFailure = GamePlayScene;

TEST_F(TruckGamePlayFailure, EndPanelsAllButFreezeTheWorld) {
    struct Case {
        std::string_view message;  // empty: the fuel control calls OutOfFuel directly
        const char* panel;
    } cases[] = {{messages::GameOver, "HUD/GameOver"}, {messages::TimesUp, "HUD/TimesUp"}, {"", "HUD/OutOfFuel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Time::Get().timeScale = 1;
        TruckGamePlay* gp = Drive(0, 3);
        if (c.message.empty())
            gp->OutOfFuel();
        else
            ASSERT_TRUE(Message(c.message));
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-6f);
        // The checkpoint countdown, due 2 s in, never arrives behind the panel.
        Run(3);
        EXPECT_TRUE(gp->IsInvoking(calls::StartCheckPointTargetTimer));
    }
}

TEST_F(TruckGamePlayFailure, LosingTheLastCargoEndsTheRun) {
    TruckGamePlay* gp = Drive(1, 3);  // three crates
    gp->initRickShawAssets();
    gp->ResetTarget();
    gp->ResetTarget();
    EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), "1 / 3");
    EXPECT_FALSE(Shown("HUD/GameOver"));
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    gp->ResetTarget();
    EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), "0 / 3");
    EXPECT_TRUE(Shown("HUD/GameOver"));
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-6f);
}

TEST_F(TruckGamePlayFailure, PauseResumeAndTimesUpWhilePaused) {
    Drive(0, 3);
    AudioSource* click = Obj("Sounds")->GetComponent<AudioSource>();
    ASSERT_FALSE(click->isPlaying());

    Tap("HUD/PauseButton");
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-4f);
    EXPECT_TRUE(Shown("HUD/Paused"));

    Tap("HUD/Paused/Resume");
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_FALSE(Shown("HUD/Paused"));

    // The countdown keeps counting behind the pause panel; when it sends "TimesUp" its panel
    // goes on top and the world all but stops.
    Tap("HUD/PauseButton");
    ASSERT_TRUE(Message(messages::TimesUp));
    EXPECT_TRUE(Shown("HUD/TimesUp"));
    EXPECT_TRUE(Shown("HUD/Paused"));
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-6f);
}

TEST_F(TruckGamePlayFailure, LeavingRestoresNormalTimeAndLoadsTheRightScene) {
    struct Case {
        const char* button;
        int task;        // the drive's task; 19 only through LevelNo, the fixture has three
        int selectedAfter;
        std::string_view scene;
    } cases[] = {
        {"HUD/GameOver/Restart", 1, 1, scenes::GamePlay},
        {"HUD/GameComplete/Next", 1, 2, scenes::GamePlay},  // even though task 2 is locked
        {"HUD/GameComplete/Next", 19, 19, scenes::GamePlay},
        {"HUD/Paused/Home", 1, 1, scenes::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on task " + std::to_string(c.task));
        Prefs::Get().DeleteAll();
        Save(keys::RateUs, 1);  // rated already: the buttons leave at once
        TruckGamePlay* gp = Drive(1, 3);
        gp->LevelNo = c.task;
        Save(keys::SelectedTask, c.task);
        // Each button is reached from the panel that holds it, at that panel's time scale.
        if (std::string(c.button).starts_with("HUD/Paused"))
            Tap("HUD/PauseButton");
        else if (std::string(c.button).starts_with("HUD/GameOver"))
            ASSERT_TRUE(Message(messages::GameOver));
        else
            gp->FinalGameComplete();
        ASSERT_LT(Time::Get().timeScale, 1.0f);
        const int counter = Saved(keys::lockFrom);

        Tap(c.button);
        EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
        EXPECT_TRUE(Shown("HUD/Loading"));  // the overlay covers the load
        EXPECT_EQ(Saved(keys::SelectedTask), c.selectedAfter);
        EXPECT_EQ(Saved(keys::lockFrom), counter);  // Next never asks the counter

        Frame();  // the load happens at the end of the frame
        EXPECT_EQ(SceneManager::Get().activeScene(), std::string(c.scene));
        EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
        if (c.scene == scenes::GamePlay) {
            TruckGamePlay* again = Controller();
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again, gp);
            Frame();
            EXPECT_EQ(again->LevelNo, c.selectedAfter);
        } else {
            EXPECT_EQ(Controller(), nullptr);
            EXPECT_NE(Obj("MenuRoot"), nullptr);
        }
    }
}

TEST_F(TruckGamePlayFailure, ContinueBoughtWithTenCoins) {
    Save(keys::BusTotalCoins, 10);
    TruckGamePlay* gp = Drive(0, 3);
    GameObject* truck = gp->SelectedRickShaw.get();
    truck->SetActive(false);  // the fail zone took the vehicle away
    ASSERT_TRUE(Message(messages::EnableSaveDialouge));
    ASSERT_TRUE(Shown("HUD/LifeSaver"));
    EXPECT_EQ(TextOf("HUD/LifeSaver/Coins"), "10");

    Tap("HUD/LifeSaver/Buy");
    EXPECT_FALSE(Shown("HUD/LifeSaver"));
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_EQ(Saved(keys::lifeSave), 1);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 0);
    EXPECT_EQ(gp->CurrentuserCoins, 10);
    EXPECT_FALSE(Shown("HUD/NotEnoughCoins"));
    EXPECT_FALSE(Shown("HUD/GameOver"));
}

TEST_F(TruckGamePlayFailure, ContinueRefusedWithNineCoins) {
    Save(keys::BusTotalCoins, 9);
    TruckGamePlay* gp = Drive(0, 3);
    gp->SelectedRickShaw->SetActive(false);
    ASSERT_TRUE(Message(messages::EnableSaveDialouge));
    const double tapped = Time::Get().time;
    Tap("HUD/LifeSaver/Buy");
    EXPECT_TRUE(Shown("HUD/NotEnoughCoins"));
    EXPECT_FALSE(Shown("HUD/LifeSaver"));
    EXPECT_EQ(Saved(keys::lifeSave, -1), 0);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 9);
    EXPECT_FALSE(gp->SelectedRickShaw->activeSelf());

    RunUntil(tapped + 2.95);
    EXPECT_TRUE(Shown("HUD/NotEnoughCoins"));
    EXPECT_FALSE(Shown("HUD/GameOver"));
    RunUntil(tapped + 3.05);
    EXPECT_FALSE(Shown("HUD/NotEnoughCoins"));
    EXPECT_TRUE(Shown("HUD/GameOver"));
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-6f);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 9);
}

TEST_F(TruckGamePlayFailure, ContinueDeclinedOrLeftToRunOut) {
    Save(keys::BusTotalCoins, 50);
    Drive(0, 3);
    ASSERT_TRUE(Message(messages::EnableSaveDialouge));
    Run(4.5);
    EXPECT_EQ(TextOf("HUD/LifeSaver/Counter"), "6");
    Tap("HUD/LifeSaver/Decline");
    EXPECT_FALSE(Shown("HUD/LifeSaver"));
    EXPECT_EQ(Saved(keys::lifeSave, -1), 0);
    EXPECT_TRUE(Shown("HUD/GameOver"));
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1e-6f);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 50);

    // Unanswered, the fail zone closes the dialog and ends the run by messages.
    Time::Get().timeScale = 1;
    Drive(0, 3);
    ASSERT_TRUE(Message(messages::EnableSaveDialouge));
    ASSERT_TRUE(Message(messages::DisableSaveDialouge));
    EXPECT_FALSE(Shown("HUD/LifeSaver"));
    ASSERT_TRUE(Message(messages::GameOver));
    EXPECT_TRUE(Shown("HUD/GameOver"));
    EXPECT_EQ(Saved(keys::BusTotalCoins), 50);
}

}  // namespace
}  // namespace rr::game::test
