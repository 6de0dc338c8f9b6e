// A race decided by who reaches the finish trigger first.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/gameplay/LevControllerT.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using ::testing::ElementsAre;

// Sends tagged movers into a finish trigger and reads the outcome from the EnemyWin and PlayerWin
// flags and from the messages a recorder on the controller receives. A player arriving first gives
// FinalGameComplete, a rival arriving first gives GameOver, and whatever crosses later must leave
// that result alone.
class LevControllerTTest : public TrackSideTest {};

TEST_F(LevControllerTTest, TheFirstToArriveDecidesTheRace) {
    struct Case {
        const char* first;
        const char* second;
        const char* heard;
        bool enemyWin, playerWin;
    } cases[] = {
        {"Player", "RacerCollider", "FinalGameComplete", false, true},
        {"RacerCollider", "Player", "GameOver", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " first");
        // Both orders run within one test, so the finish, movers and recorder of the previous case
        // must go before new ones are made.
        World::Get().Clear();
        TrackSideRecorder* controller = Controller();
        auto* race = Trigger("RaceFinish", "Untagged", {0, 0, 0}, {8, 3, 1})->AddComponent<LevControllerT>();
        GameObject* first = Mover("First", c.first);
        GameObject* second = Mover("Second", c.second);
        // A bystander crossing first decides nothing.
        GameObject* bystander = Mover("Bystander", "Untagged");
        MoveTo(bystander, {0, 0, 0});
        EXPECT_FALSE(race->EnemyWin || race->PlayerWin);

        // The finish is 8 wide and centred on 0, so x = -2 and x = 2 are both inside it and the
        // two racers can stand there side by side.
        MoveTo(first, {-2, 0, 0});
        MoveTo(second, {2, 0, 0});
        Run(1);
        // Comparing the whole list, not just its first entry, also shows that the second arrival
        // sent no message.
        EXPECT_EQ(controller->names(), std::vector<std::string>{c.heard});
        EXPECT_EQ(race->EnemyWin, c.enemyWin);
        EXPECT_EQ(race->PlayerWin, c.playerWin);
    }
}

TEST_F(LevControllerTTest, AnotherCrossingAfterTheRaceIsDecidedDoesNothing) {
    TrackSideRecorder* controller = Controller();
    Trigger("RaceFinish", "Untagged", {0, 0, 0}, {8, 3, 1})->AddComponent<LevControllerT>();
    GameObject* racer = Mover("Racer", std::string(tags::RacerCollider));
    MoveTo(racer, {0, 0, 0});
    // Moving out to z = -20 and back makes the racer enter the trigger a second time; staying
    // inside would not test a new crossing.
    MoveTo(racer, {0, 0, -20});
    MoveTo(racer, {0, 0, 0});
    EXPECT_THAT(controller->names(), ElementsAre("GameOver"));
}

}  // namespace
}  // namespace rr::game::test
