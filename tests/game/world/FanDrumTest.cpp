// The fan's sweep and its deadly blades, and the drum that bursts without ending the run.
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/GameKeys.h"
#include "game/world/Drum.h"
#include "game/world/Fan.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

using FanTest = WorldTest;
using DrumTest = WorldTest;

TEST_F(FanTest, TurnsEighteenDegreesAGameSecondAndStandsStillWhilePaused) {
    GameObject* fan = Trigger("Fan", "Untagged", {0, 0, 0});
    fan->AddComponent<Fan>();
    // Half speed pulls game time and real time apart. A fan turning by real time would reach about
    // twice the expected angle.
    Time::Get().timeScale = 0.5f;
    RunUntilGameTime(2.0);
    const double turned = EulerDegrees(fan->transform().rotation()).y;
    // The expected angle comes from the clock and not from 2.0, because the run may end a little
    // past it. One frame at this scale is 1/120 game second, or 0.15 degrees, already more than
    // the 0.01 allowed.
    EXPECT_NEAR(turned, 18.0 * Now(), 0.01);
    Time::Get().timeScale = 0;
    Run(1);
    EXPECT_NEAR(EulerDegrees(fan->transform().rotation()).y, turned, 1e-4);
}

TEST_F(FanTest, EveryPlayerEntryIntoTheBladesIsOneGameOver) {
    TrackSideRecorder* controller = Controller();
    GameObject* fan = Trigger("Fan", "Untagged", {0, 0, 0});
    fan->AddComponent<Fan>()->TruckGamePlay = controller->gameObject();
    // An untagged body goes in first, to show that the blades tell the player apart by tag.
    GameObject* stranger = Mover("Crate", "Untagged");
    MoveTo(stranger, {0, 0, 0});
    EXPECT_TRUE(controller->heard.empty());

    GameObject* jeep = Mover("Jeep", std::string(tags::Player));
    // Each round enters, stays and leaves. The total must equal the round number, so staying and
    // leaving add nothing, and a departure makes the next arrival count again.
    for (int entry = 1; entry <= 2; ++entry) {
        MoveTo(jeep, {0, 0, 0});
        Run(0.5);  // staying inside is still the one entry
        MoveTo(jeep, {0, 0, 10});
        EXPECT_EQ(controller->heard.size(), static_cast<size_t>(entry));
    }
}

TEST_F(FanTest, AFanWithNoControllerSaysSoAndTheDriveGoesOn) {
    // Neither the field nor a controller is provided here, so the player's entry has nobody to
    // tell and must end in a log line. Component and object share a name, hence "Fan on Fan".
    Trigger("Fan", "Untagged", {0, 0, 0})->AddComponent<Fan>();
    MoveTo(Mover("Jeep", std::string(tags::Player)), {0, 0, 0});
    EXPECT_TRUE(Log::Contains("Fan on Fan: TruckGamePlay is not set"));
}

TEST_F(DrumTest, APlayerBurstsItAndWhatItNamesGoesTwoSecondsLater) {
    TrackSideRecorder* controller = Controller();
    GameObject* drum = Trigger("Drum", "Untagged", {0, 0, 0});
    auto* mesh = drum->AddComponent<MeshRenderer>();
    // No field of the drum is set to this object. The drum has to reach it as its child, so the
    // parent given here matters.
    GameObject* burst = GameObject::Create("Burst", drum);
    burst->SetActive(false);
    // A separate root object, so its removal shows that the drum destroys what DestroyThings names
    // and not merely its own children.
    GameObject* remains = GameObject::Create("Remains");
    drum->AddComponent<Drum>()->DestroyThings = remains;

    MoveTo(Mover("Crate", "Untagged"), {0, 0, 0});
    EXPECT_FALSE(burst->activeSelf());

    MoveTo(Mover("Jeep", std::string(tags::Player)), {0, 0, 0});
    // Read once the move is over, which may be some frames after the touch. The checks at 1.9 and
    // 2.1 leave 0.1 s on either side of the two-second delay for that.
    const double burstAt = Now();
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(mesh->enabled());
    RunUntilGameTime(burstAt + 1.9);
    EXPECT_NE(GameObject::Find("Remains"), nullptr);
    RunUntilGameTime(burstAt + 2.1);
    EXPECT_EQ(GameObject::Find("Remains"), nullptr);
    EXPECT_TRUE(controller->heard.empty()) << "a drum never ends the run";
}

}  // namespace
}  // namespace rr::game::test
