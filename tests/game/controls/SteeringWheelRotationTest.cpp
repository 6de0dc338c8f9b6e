// The cab's steering wheel follows the steering: a wide swing at a crawl, a small one fast, a
// wobble that grows with speed, and no move at all while it is not in control.
#include "game/controls/SteeringWheelRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Euler.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

class SteeringWheelRotationTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        vehicle = Vehicle();
        model = GameObject::Create("CabWheel", vehicle);
        model->transform().SetLocalRotation(kStart);
        cab = vehicle->AddComponent<SteeringWheelRotation>();
        cab->steerWheel = model;
        cab->RB = vehicle->GetComponent<Rigidbody>();
    }
    /// Degrees the model has turned about its own Y axis from where it started.
    float Turned() const {
        const glm::quat turn = glm::inverse(kStart) * model->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(turn.y, turn.w));
    }
    static inline const glm::quat kStart = FromEulerDegrees({-30, 0, 0});
    GameObject* vehicle = nullptr;
    GameObject* model = nullptr;
    SteeringWheelRotation* cab = nullptr;
};

TEST_F(SteeringWheelRotationTest, StandingStillWithoutSteeringItStaysAtItsStart) {
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(cab->steerwheelOffset, 0) << "no wobble at 0 km/h";
    EXPECT_NEAR(Turned(), 0, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(model->transform().localRotation(), kStart)), 1, 1e-6f);
}

TEST_F(SteeringWheelRotationTest, FullLockAtAStandstillHeadsFor320Degrees) {
    Input::InjectKey(SDL_SCANCODE_RIGHT, true);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(cab->currentSteerAngle, 32);
    // Each frame goes a sixtieth of the way (steerWheelRotateFactor 1): after n frames the share
    // left is (59/60)^n, and the model shows the same angle about its own Y.
    const float angle = cab->steerWheelAngle;
    EXPECT_GT(angle, 0);
    EXPECT_NEAR(Turned(), angle, 1e-2f);
    Frame();
    EXPECT_NEAR(cab->steerWheelAngle, angle + (320 - angle) / 60, 1e-2f);
}

TEST_F(SteeringWheelRotationTest, OutOfControlItNeverMoves) {
    cab->controlled = false;
    Input::InjectKey(SDL_SCANCODE_RIGHT, true);
    vehicle->GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Turned(), 0, 1e-3f);
    EXPECT_EQ(cab->steerWheelAngle, 0);
}

}  // namespace
}  // namespace rr::game::test
