// Someone on foot: the stick (here the keys that stand in for it) walks and turns them on the
// flat, and their camera comes and goes with them.
#include "engine/vehicle/Walker.h"

#include "tests/engine/vehicle/VehicleFixture.h"

namespace rr::test {
namespace {

class WalkerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        view = GameObject::Create("WalkerCamera");
        GameObject* o = GameObject::Create("Walker");
        o->SetActive(false);
        walker = o->AddComponent<Walker>();
        walker->view = view;
        o->SetActive(true);
    }
    GameObject* view = nullptr;
    Walker* walker = nullptr;
};

TEST_F(WalkerTest, WalksAheadAndTurnsOnTheFlat) {
    Hold(SDL_SCANCODE_UP, true);
    Seconds(1);
    Hold(SDL_SCANCODE_UP, false);
    Frames(1);
    const glm::vec3 p = walker->transform().position();
    EXPECT_NEAR(p.z, 4.0f, 0.1f) << "4 m/s straight ahead (+Z)";
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);

    // A quarter turn to the right, then ahead: walking along +X, and still at ground height.
    walker->turnSpeed = 90;
    Hold(SDL_SCANCODE_RIGHT, true);
    Seconds(1);
    Hold(SDL_SCANCODE_RIGHT, false);
    Frames(1);
    EXPECT_NEAR(walker->transform().eulerAngles().y, 90, 2.0f);
    Hold(SDL_SCANCODE_W, true);
    Seconds(0.5f);
    Hold(SDL_SCANCODE_W, false);
    Frames(1);
    EXPECT_NEAR(walker->transform().position().x, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(walker->transform().position().y, 0.0f);
}

TEST_F(WalkerTest, StopsAtAWallAndStillTurns) {
    Box("Wall", {0, 1, 3}, {6, 2, 0.4f});  // its near face at z = 2.8
    Hold(SDL_SCANCODE_UP, true);
    Seconds(2);
    EXPECT_NEAR(walker->transform().position().z, 2.8f - walker->radius, 0.1f);
    Hold(SDL_SCANCODE_UP, false);
    Hold(SDL_SCANCODE_DOWN, true);
    Seconds(0.5f);
    Hold(SDL_SCANCODE_DOWN, false);
    Frames(1);
    EXPECT_LT(walker->transform().position().z, 1.0f) << "backing away is free";
    Hold(SDL_SCANCODE_LEFT, true);
    Seconds(0.5f);
    Hold(SDL_SCANCODE_LEFT, false);
    Frames(1);
    EXPECT_LT(walker->transform().eulerAngles().y, -20.0f);
}

TEST_F(WalkerTest, ItsCameraIsShownOnlyWhileItIs) {
    EXPECT_TRUE(view->activeSelf());
    walker->gameObject()->SetActive(false);
    EXPECT_FALSE(view->activeSelf());
    walker->gameObject()->SetActive(true);
    EXPECT_TRUE(view->activeSelf());
}

}  // namespace
}  // namespace rr::test
