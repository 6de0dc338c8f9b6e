// The on-screen steering wheel: turned by a finger round its centre, with a 20-pixel dead zone,
// a stop at 200 degrees, a spring back at 200 degrees a second of game time, and its turn
// steering the vehicle in steering-wheel mode.
#include "game/controls/SteeringWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/vehicle/MobileControls.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

constexpr glm::vec2 kCentre{-400, -150};

class SteeringWheelTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        GameObject* canvas = Canvas();
        GameObject* rim = Element("Rim", canvas, kCentre, {240, 240});
        wheel = rim->AddComponent<SteeringWheel>();
        wheel->UI_Element = rim->GetComponent<Image>();
        controls = canvas->AddComponent<MobileControls>();
        controls->steeringWheel = wheel;
        Frame();
    }
    /// A finger at `deg` clockwise from straight up, `r` pixels out.
    static glm::vec2 Round(float deg, float r = 100) {
        const float a = glm::radians(deg);
        return At(kCentre + r * glm::vec2(std::sin(a), std::cos(a)));
    }
    void Down(glm::vec2 p) {
        Input::InjectTouchDown(1, p);
        Frame();
    }
    void Move(glm::vec2 p) {
        Input::InjectTouchMove(1, p);
        Frame();
    }
    void Up(glm::vec2 p) {
        Input::InjectTouchUp(1, p);
        Frame();
    }
    SteeringWheel* wheel = nullptr;
    MobileControls* controls = nullptr;
};

TEST_F(SteeringWheelTest, TurnsWithTheFingerStopsAt200AndIgnoresTheCentre) {
    EXPECT_EQ(wheel->centerPoint, At(kCentre));
    Down(Round(0));
    EXPECT_TRUE(wheel->wheelBeingHeld);
    Move(Round(60));
    EXPECT_NEAR(wheel->GetAngle(), 60, 1e-3f);
    // Inside the dead zone: no turn, but the finger's angle is followed, so leaving the zone
    // turns only by what happens outside it.
    Move(Round(150, 19));
    EXPECT_NEAR(wheel->GetAngle(), 60, 1e-3f);
    EXPECT_NEAR(wheel->wheelPrevAngle, 150, 1e-3f);
    Move(Round(170, 100));
    EXPECT_NEAR(wheel->GetAngle(), 80, 1e-3f);
    // Round clockwise past the stop: exactly 200, full lock right.
    for (float deg : {180.0f, 225.0f, 270.0f, 315.0f, 360.0f, 45.0f, 90.0f}) Move(Round(deg));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1);
    controls->SetControlMode(MobileControls::kSteeringWheel);
    EXPECT_FLOAT_EQ(controls->steerInput(), 1) << "the wheel steers in steering-wheel mode";
    // And back anticlockwise, past the other stop.
    for (float deg : {0.0f, 270.0f, 180.0f, 90.0f, 0.0f, 270.0f, 180.0f, 90.0f, 0.0f, 270.0f}) Move(Round(deg));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), -200);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), -1);
    EXPECT_FLOAT_EQ(controls->steerInput(), -1);
}

TEST_F(SteeringWheelTest, SpringsBackInHalfASecondOfGameTimeAndNotWhileTimeStands) {
    Down(Round(0));
    Move(Round(50));
    Move(Round(100));
    Time::Get().timeScale = 0;
    Up(Round(100));
    EXPECT_FALSE(wheel->wheelBeingHeld);
    EXPECT_NEAR(wheel->GetAngle(), 100, 1e-3f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(wheel->GetAngle(), 100, 1e-3f) << "a paused game holds the wheel where it was let go";
    Time::Get().timeScale = 1;
    GameSeconds(0.25);
    EXPECT_NEAR(wheel->GetAngle(), 50, 4);
    GameSeconds(0.25);
    EXPECT_EQ(wheel->GetAngle(), 0);
    // The picture turns with it: clockwise on screen is minus the angle about the view axis.
    Down(Round(0));
    Move(Round(90));
    const glm::quat want = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(wheel->transform().localRotation(), want)), 1, 1e-4f);
}

}  // namespace
}  // namespace rr::game::test
