// The passenger reaching the drop point completes the task 2 s later.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/gameplay/WappointCollisionScript.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using ::testing::ElementsAre;

// Raises a trigger at the origin that reports to a recording controller. The recorder keeps the
// name and time of each message, so the tests check both what was sent and when.
class WappointCollisionScriptTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        controller = Controller();
        drop = Trigger("DropPoint", "Untagged", {0, 0, 0})->AddComponent<WappointCollisionScript>();
        drop->GameplayControler = controller->gameObject();
        drop->leftDoor = GameObject::Create("LeftDoor");
        passenger = Mover("Passenger", std::string(tags::Human));
        GameObject::Create("Figure", passenger);
    }
    TrackSideRecorder* controller = nullptr;
    WappointCollisionScript* drop = nullptr;
    GameObject* passenger = nullptr;
};

TEST_F(WappointCollisionScriptTest, ThePassengerArrivingCompletesTheTaskTwoSecondsLater) {
    GameObject* driver = Mover("Driver", std::string(tags::Player));
    MoveTo(driver, {0, 0, 0});  // only the passenger counts
    Run(3);
    EXPECT_TRUE(controller->heard.empty());

    passenger->transform().SetPosition({0, 0, 0});
    // Contact may take a few frames to register, so this steps until the delayed call is pending
    // and stamps the arrival on that very frame. The pending call goes by GameLevelComplete, while
    // the controller hears FinalGameComplete.
    for (int i = 0; i < 10 && !drop->IsInvoking(Name(calls::GameLevelComplete)); ++i) Frame();
    ASSERT_TRUE(drop->IsInvoking(Name(calls::GameLevelComplete)));
    const double arrived = Now();
    Run(1.9);
    EXPECT_TRUE(controller->heard.empty());
    Run(0.2);
    ASSERT_THAT(controller->names(), ElementsAre("FinalGameComplete"));
    // One frame of slack, because a delayed call can only fire on a frame.
    EXPECT_NEAR(controller->heard[0].at - arrived, 2.0, 1.0 / 60);
}

TEST_F(WappointCollisionScriptTest, SlowMotionStretchesTheWait) {
    Time::Get().timeScale = 0.5f;
    MoveTo(passenger, {0, 0, 0});
    Run(3.8);  // 1.9 game seconds
    EXPECT_TRUE(controller->heard.empty());
    // 4.2 real seconds at half speed make 2.1 game seconds, just past the 2 s wait.
    Run(0.4);
    EXPECT_THAT(controller->names(), ElementsAre("FinalGameComplete"));
}

TEST_F(WappointCollisionScriptTest, EachPassengerContactSendsOnce) {
    MoveTo(passenger, {0, 0, 0});
    // Stepping out and back makes a second contact while the target stays the same. The repeat
    // must neither be swallowed nor replace the first call, so two messages arrive.
    MoveTo(passenger, {0, 0, -20});
    MoveTo(passenger, {0, 0, 0});
    Run(3);
    EXPECT_THAT(controller->names(), ElementsAre("FinalGameComplete", "FinalGameComplete"));
}

}  // namespace
}  // namespace rr::game::test
