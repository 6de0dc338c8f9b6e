// The traffic rule: off until the scene's check arms it, then every bump into traffic ends the run.
#include "engine/core/Log.h"
#include "game/state/GameKeys.h"
#include "game/world/AvoidFromTrafficScript.h"
#include "game/world/TrafficEnablingCheck.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

class TrafficTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        controller = Controller();
        jeep = Thrown("Jeep", std::string(tags::Player), {0, 0, 0});
        rule = jeep->gameObject()->AddComponent<AvoidFromTrafficScript>();
    }
    /// A traffic car (or anything else by its tag) driven into the jeep from 3 m away, then back out.
    void Bump(const std::string& tag) {
        GameObject* car = GameObject::Find("Car");
        if (!car) car = Mover("Car", tag);
        car->SetTag(tag);
        MoveTo(car, {0, 0, 3});
        MoveTo(car, {0, 0, 0.9f});
        MoveTo(car, {0, 0, 6});
        jeep->SetVelocity({0, 0, 0});
        jeep->gameObject()->transform().SetPosition({0, 0, 0});
        Frame();
    }
    TrackSideRecorder* controller = nullptr;
    Rigidbody* jeep = nullptr;
    AvoidFromTrafficScript* rule = nullptr;
};

TEST_F(TrafficTest, TrafficIsHarmlessUntilTheCheckHasRunItsFirstFrame) {
    Bump(std::string(tags::TrafficCar));
    EXPECT_TRUE(controller->heard.empty());
    EXPECT_TRUE(Log::Contains("hit something tagged \"TrafficCar\""));

    auto* check = GameObject::Create("TrafficCheck")->AddComponent<TrafficEnablingCheck>();
    check->Jeep1 = rule;  // the other four left empty, as in a scene with one jeep
    EXPECT_FALSE(rule->IsTrafficAvoidCheck);
    Frame();
    EXPECT_TRUE(rule->IsTrafficAvoidCheck);
    EXPECT_TRUE(Log::Contains("TrafficEnablingCheck on TrafficCheck: Jeep5 is not set"));
}

TEST_F(TrafficTest, EachBumpIntoTrafficSendsOneGameOverAndNothingElseDoes) {
    rule->IsTrafficAvoidCheck = true;
    Bump(std::string(tags::Player));
    Bump("Untagged");
    EXPECT_TRUE(controller->heard.empty());
    Bump(std::string(tags::TrafficCar));
    EXPECT_THAT(controller->names(), ::testing::ElementsAre("GameOver"));
    Bump(std::string(tags::TrafficCar));
    EXPECT_THAT(controller->names(), ::testing::ElementsAre("GameOver", "GameOver"));
}

}  // namespace
}  // namespace rr::game::test
