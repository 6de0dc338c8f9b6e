// The on-screen driving controls: modes, the buttons held by fingers (two at once), the steering
// wheel and joystick dragged by pointer events, and what reaches the vehicle.
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/MobileJoystick.h"
#include "engine/vehicle/MobileSteeringWheel.h"

namespace rr::test {
namespace {

class MobileControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        World::Get().AddSystem(&PhysicsWorld::Get());
        GameObject* canvas = MakeCanvas("Controls")->gameObject();
        controls = canvas->AddComponent<MobileControls>();
        controls->gas = MakeButton("Gas", canvas, kGas, {120, 120});
        controls->brake = MakeButton("Brake", canvas, {350, -250}, {120, 120});
        controls->left = MakeButton("Left", canvas, {-550, -250}, {120, 120});
        controls->right = MakeButton("Right", canvas, kRight, {120, 120});
        controls->handbrake = MakeButton("Handbrake", canvas, {200, -250}, {120, 120});
        controls->nitro = MakeButton("Nitro", canvas, {500, -80}, {120, 120});
        RectTransform* wheel = Element("Wheel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kWheel, {240, 240});
        wheel->gameObject()->AddComponent<Image>();
        controls->steeringWheel = wheel->gameObject()->AddComponent<MobileSteeringWheel>();
        RectTransform* pad = Element("Pad", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kPad, {200, 200});
        pad->gameObject()->AddComponent<Image>();
        joystick = pad->gameObject()->AddComponent<MobileJoystick>();
        joystick->handle = Element("Knob", pad->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        controls->joystick = joystick;
        Frames(1);
    }
    void TearDown() override {
        UiTest::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static constexpr glm::vec2 kGas{500, -250}, kRight{-400, -250}, kWheel{-450, 50}, kPad{0, 150};

    MobileControls* controls = nullptr;
    MobileJoystick* joystick = nullptr;
};

TEST_F(MobileControlsTest, ModesZeroToThreeAreTakenOthersIgnored) {
    struct Case {
        int asked;
        int after;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}, {3, 3}, {99, 3}, {-1, 3}};
    for (const Case& c : cases) {
        controls->SetControlMode(c.asked);
        EXPECT_EQ(controls->controlMode, c.after) << "asked " << c.asked;
    }
    // Reached by name too, as the tutorial's mode buttons do.
    EXPECT_TRUE(controls->gameObject()->SendMessage("SetControlMode", 2));
    EXPECT_EQ(controls->controlMode, 2);
}

// A thumb on the gas and another on the right arrow, at the same time: both reach the vehicle.
TEST_F(MobileControlsTest, TwoThumbsGasAndRightBothAct) {
    StaticBox("Ground", {0, -0.5f, 100}, {200, 1, 400});
    VehicleController* v = PlaceVehicle(1);
    Seconds(0.5f);
    Input::InjectTouchDown(1, At(kGas));
    Input::InjectTouchDown(2, At(kRight));
    Seconds(2);
    EXPECT_EQ(v->gasInput, 1.0f);
    EXPECT_GT(v->steerInput, 0.99f);
    EXPECT_GT(v->speed, 10.0f);
    EXPECT_GT(v->transform().position().x, 0.5f);  // turning right

    Input::InjectTouchUp(1, At(kGas));
    Frames(3);
    EXPECT_EQ(v->gasInput, 0.0f);
    EXPECT_GT(v->steerInput, 0.99f);  // the other thumb still steers
    Input::InjectTouchUp(2, At(kRight));
    Seconds(0.5f);
    EXPECT_EQ(v->steerInput, 0.0f);
}

// Each mode steers from its own control and from no other.
TEST_F(MobileControlsTest, EachModeSteersFromItsOwnControl) {
    const glm::vec2 wheelTop = At(kWheel + glm::vec2(0, 100)), wheelRight = At(kWheel + glm::vec2(100, 0));
    // Hold the right arrow, tilt the phone, turn the wheel a quarter clockwise, push the stick.
    Input::InjectTouchDown(1, At(kRight));
    Input::InjectAcceleration({0.3f, 0, -1});
    Input::InjectTouchDown(2, wheelTop);
    Input::InjectTouchDown(3, At(kPad + glm::vec2(-100, 0)));
    Frames(1);
    Input::InjectTouchMove(2, wheelRight);
    Frames(1);
    struct Case {
        int mode;
        float steer;
    };
    const Case cases[] = {{0, 1.0f}, {1, 0.75f}, {2, 0.5f}, {3, -1.0f}};
    for (const Case& c : cases) {
        controls->SetControlMode(c.mode);
        EXPECT_NEAR(controls->steerInput(), c.steer, 0.02f) << "mode " << c.mode;
    }
    EXPECT_NEAR(controls->steeringWheel->wheelAngle, 90, 0.5f);
    EXPECT_LT(joystick->handle->anchoredPosition.x, -99.0f);  // the knob follows the finger
}

// A phone held turned a little reads straight once calibrated there; the neutral zone counts
// from that hold, and a mode shows its own controls only.
TEST_F(MobileControlsTest, TiltSteersFromTheCalibratedHoldAndModesShowTheirControls) {
    controls->SetControlMode(MobileControls::kTilt);
    Input::InjectAcceleration({0.2f, -0.9f, -0.3f});
    Frames(1);
    EXPECT_NEAR(controls->steerInput(), 0.5f, 1e-4f);
    EXPECT_TRUE(controls->gameObject()->SendMessage("CalibrateTilt"));
    EXPECT_FLOAT_EQ(controls->tiltCentre, 0.2f);
    struct Case {
        float x, steer;
    };
    for (const Case c : {Case{0.2f, 0}, Case{0.24f, 0}, Case{0.16f, 0}, Case{0.3f, 0.25f}, Case{-0.2f, -1}, Case{0.7f, 1}}) {
        Input::InjectAcceleration({c.x, -0.9f, -0.3f});
        Frames(1);
        EXPECT_NEAR(controls->steerInput(), c.steer, 1e-4f) << c.x;
    }
    GameObject* sets[4];
    for (int i = 0; i < 4; ++i) {
        sets[i] = GameObject::Create("Set" + std::to_string(i));
        controls->modeSets.push_back(sets[i]);
    }
    for (const auto [asked, shown] : {std::pair{2, 2}, {5, 2}, {0, 0}, {3, 3}, {1, 1}}) {
        controls->SetControlMode(asked);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sets[i]->activeSelf(), i == shown) << "asked " << asked << ", set " << i;
    }
}

TEST_F(MobileControlsTest, JoystickWorksThePedalsToo) {
    controls->SetControlMode(MobileControls::kJoystick);
    Input::InjectTouchDown(1, At(kPad + glm::vec2(0, 100)));  // pushed fully up
    Frames(1);
    EXPECT_NEAR(controls->gasInput(), 1.0f, 1e-4f);
    EXPECT_EQ(controls->brakeInput(), 0.0f);
    Input::InjectTouchMove(1, At(kPad + glm::vec2(0, -60)));  // pulled back 0.6
    Frames(1);
    EXPECT_NEAR(controls->brakeInput(), (0.6f - 0.1f) / 0.9f, 1e-3f);
    EXPECT_EQ(controls->gasInput(), 0.0f);
    Input::InjectTouchUp(1, At(kPad + glm::vec2(0, -60)));
    Frames(1);
    EXPECT_EQ(joystick->value(), glm::vec2(0, 0));
    EXPECT_EQ(joystick->handle->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(MobileControlsTest, WheelStopsAtItsLimitAndSpringsBack) {
    controls->SetControlMode(MobileControls::kSteeringWheel);
    MobileSteeringWheel* wheel = controls->steeringWheel;
    // Round and round clockwise, well past the stop, in eighth turns.
    Input::InjectTouchDown(1, At(kWheel + glm::vec2(0, 100)));
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        Input::InjectTouchMove(1, At(kWheel + 100.0f * glm::vec2(std::sin(a), std::cos(a))));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 180.0f);
    EXPECT_FLOAT_EQ(controls->steerInput(), 1.0f);
    // A finger circling right at the centre turns nothing.
    Input::InjectTouchMove(1, At(kWheel + glm::vec2(-5, 2)));
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 180.0f);
    Input::InjectTouchUp(1, At(kWheel + glm::vec2(-5, 2)));
    Frames(1);
    EXPECT_FALSE(wheel->held());
    Seconds(0.25f);
    EXPECT_NEAR(wheel->wheelAngle, 90, 8);
    Seconds(0.5f);
    EXPECT_EQ(wheel->wheelAngle, 0.0f);
}

// The nitro button counts while pressed, by a finger or by code, and only while interactable.
TEST_F(MobileControlsTest, NitroButtonCountsOnlyWhileInteractable) {
    StaticBox("Ground", {0, -0.5f, 100}, {200, 1, 400});
    VehicleController* v = PlaceVehicle(1);
    Button* nitro = controls->nitro;
    nitro->interactable = false;
    nitro->SetPressed(true);
    Frames(3);
    EXPECT_FALSE(controls->nitroInput());
    EXPECT_EQ(v->boostInput, 1.0f);
    nitro->interactable = true;
    Frames(3);
    EXPECT_TRUE(controls->nitroInput());
    EXPECT_EQ(v->boostInput, 2.5f);
    nitro->SetPressed(false);
    Frames(3);
    EXPECT_EQ(v->boostInput, 1.0f);
    // Handbrake and brake buttons, by a finger.
    Input::InjectTouchDown(4, At({200, -250}));
    Input::InjectTouchDown(5, At({350, -250}));
    Frames(3);
    EXPECT_EQ(v->handbrakeInput, 1.0f);
    EXPECT_EQ(v->brakeInput, 1.0f);
}

}  // namespace
}  // namespace rr::test
