// The computer drivers and movers: a car AI driving a real vehicle to a target and round a route,
// the path follower that starts when enabled, and the navigation agent.
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/ai/CarAI.h"
#include "engine/ai/NavAgent.h"
#include "engine/ai/PathFollower.h"

namespace rr::test {
namespace {

class AiTest : public VehicleTest {};

GameObject* Point(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* p = GameObject::Create(name, parent);
    p->transform().SetPosition(at);
    return p;
}

TEST_F(AiTest, CarDrivesToItsTargetOnceSetAndStopsThere) {
    Ground();
    VehicleController* v = Place(1);
    auto* ai = v->gameObject()->AddComponent<CarAI>();
    GameObject* target = Point("Target", {25, 0, 90});
    // Not driving yet: it holds still, whatever the player's keys say.
    Hold(SDL_SCANCODE_UP, true);
    Seconds(2);
    EXPECT_LT(glm::length(v->transform().position() - glm::vec3(0, 0, 0)), 0.5f);
    EXPECT_TRUE(v->externallyDriven());

    EXPECT_TRUE(v->gameObject()->SendMessage("SetTarget", target));  // as the chase scripts do
    EXPECT_TRUE(ai->driving);
    float closest = 1e9f, fastest = 0;
    for (int f = 0; f < 60 * 25; ++f) {
        Frames(1);
        closest = std::min(closest, glm::length(glm::vec2(v->transform().position().x - 25, v->transform().position().z - 90)));
        fastest = std::max(fastest, v->speed);
    }
    EXPECT_LT(closest, ai->stopDistance + 2);
    EXPECT_GT(fastest, 30.0f);
    EXPECT_LT(v->speed, 2.0f);  // stopped at the target, not circling it
    EXPECT_GT(v->transform().up().y, 0.98f);

    // The target moves on: it follows. A null target stops it.
    target->transform().SetPosition({25, 0, 160});
    Seconds(15);
    EXPECT_LT(glm::length(glm::vec2(v->transform().position().x - 25, v->transform().position().z - 160)), ai->stopDistance + 3);
    ai->SetTarget(nullptr);
    EXPECT_FALSE(ai->driving);
}

TEST_F(AiTest, CarLapsAClosedRoute) {
    Box("Pad", {0, -0.5f, 0}, {400, 1, 400});
    GameObject* route = GameObject::Create("Route");
    const glm::vec3 corners[] = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) Point("P" + std::to_string(i), corners[i], route);
    VehicleController* v = Place(2, {0, 0.05f, 5});
    auto* ai = v->gameObject()->AddComponent<CarAI>();
    ai->route = route;
    ai->maximumSpeed = 50;
    ai->StartDriving();
    std::vector<int> visited;
    for (int f = 0; f < 60 * 60 && visited.size() < 6; ++f) {
        Frames(1);
        if (visited.empty() || visited.back() != ai->currentWaypoint) visited.push_back(ai->currentWaypoint);
        ASSERT_GT(v->transform().up().y, 0.9f) << "rolled at frame " << f;
    }
    EXPECT_THAT(visited, ::testing::ElementsAre(0, 1, 2, 3, 0, 1));
    ai->StopDriving();
    Seconds(6);
    EXPECT_LT(v->speed, 1.0f);
}

TEST_F(AiTest, PathFollowerStartsWhenEnabledAndRunsItsRoute) {
    GameObject* mover = Point("Plane", {0, 0, 0});
    auto* pf = mover->AddComponent<PathFollower>();
    pf->SetEnabled(false);
    pf->points = {Point("A", {0, 0, 10}), Point("B", {10, 0, 10})};
    pf->speed = 5;
    pf->turnSpeed = 10000;
    Seconds(1);
    EXPECT_EQ(mover->transform().position(), glm::vec3(0));  // waits to be enabled

    pf->SetEnabled(true);
    Seconds(1);
    EXPECT_NEAR(mover->transform().position().z, 5, 0.1f);
    EXPECT_NEAR(mover->transform().forward().z, 1, 1e-3f);
    Seconds(2);  // round the corner at A, 5 m on towards B
    EXPECT_NEAR(mover->transform().position().x, 5, 0.1f);
    EXPECT_NEAR(mover->transform().position().z, 10, 1e-3f);
    EXPECT_NEAR(mover->transform().forward().x, 1, 1e-3f);
    Seconds(3);
    EXPECT_TRUE(pf->finished());
    EXPECT_EQ(mover->transform().position(), glm::vec3(10, 0, 10));

    // Looping: after B it heads back to A.
    pf->loop = true;
    pf->Restart();
    Seconds(0.5f);
    EXPECT_EQ(pf->currentPoint, 0);
    EXPECT_FALSE(pf->finished());
}

TEST_F(AiTest, NavAgentGoesStraightOrAlongWaypointsAndStops) {
    GameObject* walker = Point("Walker", {0, 0, 0});
    auto* agent = walker->AddComponent<NavAgent>();
    agent->speed = 5;
    agent->stoppingDistance = 0;
    agent->SetDestination({10, 0, 0});
    Seconds(1);
    EXPECT_NEAR(walker->transform().position().x, 5, 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), 5, 0.1f);
    agent->Stop();
    Seconds(1);
    EXPECT_NEAR(walker->transform().position().x, 5, 0.1f);
    agent->Resume();
    Seconds(2);
    EXPECT_EQ(walker->transform().position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(agent->hasPath());

    // Along a route laid clear of obstacles: through its corner, not across.
    GameObject* route = GameObject::Create("Route");
    Point("W0", {10, 0, 0}, route);
    Point("W1", {10, 0, 20}, route);
    Point("W2", {-10, 0, 20}, route);
    agent->route = route;
    agent->SetDestination({-10, 0, 25});
    float nearCorner = 1e9f;
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        nearCorner = std::min(nearCorner, glm::length(walker->transform().position() - glm::vec3(10, 0, 20)));
    }
    EXPECT_LT(nearCorner, 0.01f);
    EXPECT_EQ(walker->transform().position(), glm::vec3(-10, 0, 25));
}

}  // namespace
}  // namespace rr::test
