/*
 * Drops a vehicle into a fail zone and follows what comes after: the vehicle is switched off and
 * moved to its respawn marker, a dialog offers a continue for 10 coins, and the drive goes on or
 * ends. Each test answers that dialog differently, by paying, by being too poor, by declining or
 * by not answering. Timing is measured in game time from the moment Fall() returns, and the
 * probe's message list shows which messages were sent and in what order. Coins and the lifeSave
 * flag are read from the stored preferences.
 */
#include "game/gameplay/LevelFail.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/controls/downforce.h"
#include "game/gameplay/SaveLifeCounterHandler.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

// A stunt track with a fail zone below it. The vehicle carries the stunt-track script that keeps
// its respawn marker; the real gameplay controller holds the continue dialog (with its countdown),
// the not-enough-coins dialog and the game-over panel, and the probe beside it notes the messages.
class LevelFailTest : public DriveTest {
protected:
    // The marker must have been placed before a test may call Fall(), so setup drives for just
    // over a second and asserts the marker's position. With the vehicle at (3, 20, 7) the marker
    // has to be at (3, 25, 7).
    void SetUp() override {
        DriveTest::SetUp();
        probe = Controller();
        dialog = GameObject::Create("LifeSaver");
        dialog->SetActive(false);
        counter = dialog->AddComponent<SaveLifeCounterHandler>();
        counter->counterText = Label("Counter", dialog);
        counter->userCurrentCoins = Label("Coins", dialog);
        notEnough = GameObject::Create("NotEnoughCoins");
        notEnough->SetActive(false);
        gameOver = GameObject::Create("GameOverPanel");
        gameOver->SetActive(false);
        marker = GameObject::Create("RespawnMarker");

        vehicle = Vehicle();
        // The 30 degree tilt gives the later upright checks something to prove; a vehicle that
        // started level would pass them without ever being righted.
        vehicle->transform().SetPositionAndRotation(kOnTrack, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
        vehicle->AddComponent<downforce>()->lastpostion = marker;

        truck = controllerObject->AddComponent<TruckGamePlay>();
        truck->lifeSaverDialouge = dialog;
        truck->notenoughCoinsDialouge = notEnough;
        truck->GameOverController = gameOver;
        truck->SelectedRickShaw = vehicle;

        Trigger("Track", kOnTrack)->SetTag(std::string(tags::track));
        Trigger("FailZone", kFailZone)->AddComponent<LevelFail>()->Gpc = controllerObject;

        Frame();
        Run(1.1);  // the marker is first placed 1 s into the drive, 5 m above the vehicle on the track
        ASSERT_EQ(marker->transform().position(), kOnTrack + glm::vec3(0, 5, 0));
    }
    /// The vehicle drops into the fail zone; returns the game time of the fall.
    double Fall() {
        // The vehicle is put straight into the zone and frames are stepped until it is switched
        // off, 60 at most. The time returned is therefore that of the frame in which the fall was
        // noticed, from which the tests count their seconds.
        vehicle->transform().SetPosition(kFailZone);
        for (int n = 0; n < 60 && vehicle->activeSelf(); ++n) Frame();
        EXPECT_FALSE(vehicle->activeSelf());
        return Now();
    }
    // Steps frames until the game clock reaches the given time. Game time has to be moving: at a
    // time scale of 0 this loop would never end.
    void RunUntil(double gameTime) {
        while (Now() < gameTime) Frame();
    }
    int Balance() { return Prefs::Get().GetInt(keys::BusTotalCoins); }
    std::string Shown() const { return counter->counterText->text(); }

    static constexpr glm::vec3 kOnTrack{3, 20, 7};
    static constexpr glm::vec3 kFailZone{40, -30, 0};

    TargetsProbe* probe = nullptr;
    TruckGamePlay* truck = nullptr;
    SaveLifeCounterHandler* counter = nullptr;
    GameObject* dialog = nullptr;
    GameObject* notEnough = nullptr;
    GameObject* gameOver = nullptr;
    GameObject* marker = nullptr;
    GameObject* vehicle = nullptr;
};

TEST_F(LevelFailTest, UnansweredDialogCountsDownAndEndsTheDriveAtTenSeconds) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 37);
    const double fell = Fall();
    EXPECT_EQ(probe->names(), std::vector<std::string>{"EnableSaveDialouge"});
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(counter->userCurrentCoins->text(), "37");
    // Gone from the world and waiting upright at the marker.
    EXPECT_EQ(vehicle->transform().position(), marker->transform().position());
    // glm takes w first, so this is the identity rotation: the 30 degree tilt from the setup is
    // gone.
    EXPECT_EQ(vehicle->transform().rotation(), glm::quat(1, 0, 0, 0));

    // Looks just before and just after each step. For left = 9 the text is still 10 at 0.95 s and
    // is 9 at 1.05 s; for left = 1 it is 2 at 8.95 s and 1 at 9.05 s.
    for (int left = 9; left >= 1; --left) {
        RunUntil(fell + (10 - left) - 0.05);
        EXPECT_EQ(Shown(), std::to_string(left + 1));
        RunUntil(fell + (10 - left) + 0.05);
        EXPECT_EQ(Shown(), std::to_string(left)) << "one second apart";
    }
    EXPECT_EQ(probe->count("GameOver"), 0);
    RunUntil(fell + 10.05);
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"EnableSaveDialouge", "DisableSaveDialouge", "GameOver"}));
    // The margin of 1.5 / 60 is 0.025 s, or one and a half frames at 60 frames per second, since a
    // due time is only noticed on a frame.
    EXPECT_NEAR(probe->timeOf("GameOver") - fell, 10.0, 1.5 / 60);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, TruckGamePlay::kEndPanelTimeScale);
    EXPECT_FALSE(vehicle->activeSelf());
    EXPECT_EQ(Balance(), 37);
}

TEST_F(LevelFailTest, TenCoinsBuyTheContinueFromTheRespawnMarker) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 10);
    // Gives the body a speed that would survive being switched off and on again if nobody cleared
    // it, which the velocity check after the continue relies on.
    vehicle->GetComponent<Rigidbody>()->SetVelocity({2, -25, 0});  // falling fast
    const double fell = Fall();
    // Just past the fourth step of the countdown, so 10 - 4 = 6 is shown. The same 6 at the end of
    // the test proves that the countdown did not run on.
    RunUntil(fell + 4.05);
    EXPECT_EQ(Shown(), "6");
    truck->SaveLife();
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Prefs::Get().GetInt(keys::lifeSave), 1);
    EXPECT_FALSE(dialog->activeSelf());
    ASSERT_TRUE(vehicle->activeSelf());
    Frame();
    EXPECT_NEAR(glm::distance(vehicle->transform().position(), kOnTrack + glm::vec3(0, 5, 0)), 0, 0.05);
    EXPECT_NEAR(glm::dot(vehicle->transform().up(), glm::vec3(0, 1, 0)), 1, 1e-4) << "upright";
    EXPECT_EQ(vehicle->GetComponent<Rigidbody>()->velocity(), glm::vec3(0)) << "the fall does not go on";

    // The 10-s check finds the continue bought; the countdown stopped with its dialog.
    RunUntil(fell + 12);
    EXPECT_EQ(probe->names(), std::vector<std::string>{"EnableSaveDialouge"});
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_EQ(Shown(), "6");
}

TEST_F(LevelFailTest, NineCoinsAreRefusedAndTheDriveEndsThreeSecondsLater) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 9);
    const double fell = Fall();
    RunUntil(fell + 2);
    truck->SaveLife();
    // The three seconds count from the refusal, not from the fall. The end therefore comes about 5
    // s after the fall, well before the 10-s check is due.
    const double refused = Now();
    EXPECT_EQ(Balance(), 9);
    EXPECT_EQ(Prefs::Get().GetInt(keys::lifeSave), 0);
    EXPECT_TRUE(notEnough->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(vehicle->activeSelf());
    RunUntil(refused + 2.95);
    EXPECT_FALSE(gameOver->activeSelf());
    RunUntil(refused + 3.05);
    EXPECT_FALSE(notEnough->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, TruckGamePlay::kEndPanelTimeScale);
    // Behind the end panel the fall's own 10-s check never comes due.
    Run(30.0);
    EXPECT_EQ(probe->names(), std::vector<std::string>{"EnableSaveDialouge"});
    EXPECT_EQ(Balance(), 9);
}

TEST_F(LevelFailTest, DeclineEndsAtOnceAndThePendingCheckNeverRuns) {
    const double fell = Fall();
    // Four seconds in, the 10-s check is still pending, so the long run below would show its
    // messages if it were still to come.
    RunUntil(fell + 4);
    truck->NotSaveing();
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Prefs::Get().GetInt(keys::lifeSave), 0);
    Run(30.0);
    EXPECT_EQ(probe->names(), std::vector<std::string>{"EnableSaveDialouge"});
}

// With 25 coins the first continue leaves 15, which the second dialog shows, and the second
// continue leaves 5.
TEST_F(LevelFailTest, ASecondFallAfterABoughtContinueWaitsAtZeroForAnAnswer) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 25);
    Fall();
    truck->SaveLife();
    ASSERT_TRUE(vehicle->activeSelf());
    Run(0.5);
    const double again = Fall();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(counter->userCurrentCoins->text(), "15");
    // 15 s is beyond the 10-s mark of both falls, so neither check may have ended the drive, and
    // the countdown must have stopped at 0 instead of going negative.
    RunUntil(again + 15);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(probe->count("GameOver"), 0);
    truck->SaveLife();
    EXPECT_EQ(Balance(), 5);
    EXPECT_TRUE(vehicle->activeSelf());
}

TEST_F(LevelFailTest, AChildColliderTouchingFirstStillTakesTheWholeVehicleBack) {
    // The body's only collider sits on a child, as on a vehicle built from parts.
    vehicle->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* shell = GameObject::Create("Shell", vehicle);
    // The part carries the player tag itself, so the zone meets a tagged object that is not the
    // vehicle's root.
    shell->SetTag(std::string(tags::Player));
    shell->AddComponent<BoxCollider>();
    Fall();
    EXPECT_FALSE(vehicle->activeSelf()) << "the vehicle goes, not just its part";
    // activeSelf is the object's own flag and ignores its parents, so it staying true shows that
    // the root was switched off and not the part.
    EXPECT_TRUE(shell->activeSelf());
    EXPECT_EQ(vehicle->transform().position(), marker->transform().position());
}

TEST_F(LevelFailTest, WithoutAMarkerTheVehicleStaysDownAndTheDialogWaitsForAnAnswer) {
    // Only the marker reference is cleared; the downforce script stays on the vehicle, so this is
    // the case of a script with nothing to point at.
    vehicle->GetComponent<downforce>()->lastpostion = nullptr;
    const double fell = Fall();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(vehicle->transform().position(), kFailZone);
    // Past the 10-s mark the message list still holds only the opening of the dialog, so without a
    // marker no timed end follows, and declining is what ends the drive.
    RunUntil(fell + 12);
    EXPECT_EQ(probe->names(), std::vector<std::string>{"EnableSaveDialouge"});
    EXPECT_TRUE(dialog->activeSelf());
    truck->NotSaveing();
    EXPECT_TRUE(gameOver->activeSelf());
}

}  // namespace
}  // namespace rr::game::test
