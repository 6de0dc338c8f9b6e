// A wheel of the player's vehicle turns two full turns a second whenever the vehicle moves.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/controls/WheelRotation.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// The controllers here have no body, so they never drive: the speed each test sets stays put.
class WheelRotationTest : public TrackSideTest {
protected:
    static VehicleController* Vehicle(const std::string& name) {
        return GameObject::Create(name)->AddComponent<VehicleController>();
    }
    /// Degrees `wheel` turns about its own X axis over `frames` frames (small enough not to wrap).
    static float TurnOver(WheelRotation* wheel, int frames) {
        const glm::quat before = wheel->transform().localRotation();
        for (int i = 0; i < frames; ++i) Frame();
        const glm::quat turn = glm::inverse(before) * wheel->transform().localRotation();
        const float deg = glm::degrees(glm::angle(turn));
        // Only about X: a turn about anything else would show in the axis.
        if (deg > 1e-3f) {
            EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-4f);
        }
        return deg;
    }
};

TEST_F(WheelRotationTest, TurnsAtOneRateFromOneKmhUpAndStandsStillBelow) {
    VehicleController* v = Vehicle("Vehicle");
    auto* wheel = GameObject::Create("Wheel")->AddComponent<WheelRotation>();
    Frame();
    ASSERT_EQ(wheel->Speed.get(), v);
    struct Case {
        float kmh, degreesPerSecond;
    } const cases[] = {{0, 0}, {0.5f, 0}, {0.99f, 0}, {1, 720}, {150, 720}, {35, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmh);
        v->speed = c.kmh;
        EXPECT_NEAR(TurnOver(wheel, 6), c.degreesPerSecond * 6 / 60.0f, 0.05f);
    }
    // Game time: stopped at a time scale of 0, half as fast at 0.5.
    v->speed = 40;
    Time::Get().timeScale = 0;
    EXPECT_NEAR(TurnOver(wheel, 6), 0, 1e-3f);
    Time::Get().timeScale = 0.5f;
    EXPECT_NEAR(TurnOver(wheel, 6), 36, 0.05f);
}

TEST_F(WheelRotationTest, FollowsTheFirstVehicleInTheScene) {
    VehicleController* first = Vehicle("First");
    VehicleController* second = Vehicle("Second");
    auto* wheel = GameObject::Create("Wheel")->AddComponent<WheelRotation>();
    Frame();
    EXPECT_EQ(wheel->Speed.get(), first);
    first->speed = 0;
    second->speed = 80;
    EXPECT_NEAR(TurnOver(wheel, 6), 0, 1e-3f);
}

TEST_F(WheelRotationTest, NoVehicleNoTurn) {
    auto* wheel = GameObject::Create("Wheel")->AddComponent<WheelRotation>();
    EXPECT_NEAR(TurnOver(wheel, 6), 0, 1e-3f);
}

}  // namespace
}  // namespace rr::game::test
