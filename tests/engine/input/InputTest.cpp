// Keys, axes, the mouse, fingers, tilt and the gamepad, fed the way SDL or a scenario feeds them.
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace rr {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        World::Get().AddSystem(&input_);
    }
    void TearDown() override {
        World::Get().RemoveSystem(&input_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    InputSystem input_;
};

struct KeyState {
    bool held, down, up;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};
KeyState Space() { return {Input::GetKey("Space"), Input::GetKeyDown("space"), Input::GetKeyUp(SDL_SCANCODE_SPACE)}; }

TEST_F(InputTest, KeysGoDownStayHeldAndComeUpOneFrameEach) {
    Input::InjectKey(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(Space(), (KeyState{false, false, false}));  // nothing until the frame begins
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{true, true, false}));
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{true, false, false}));
    Input::InjectKey(SDL_SCANCODE_SPACE, false);
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{false, false, true}));
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{false, false, false}));

    // Pressed and released between two frames: held for one frame, released the next.
    Input::InjectKey(SDL_SCANCODE_SPACE, true);
    Input::InjectKey(SDL_SCANCODE_SPACE, false);
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{true, true, false}));
    EXPECT_TRUE(Input::anyKeyDown());
    Frames(1);
    EXPECT_EQ(Space(), (KeyState{false, false, true}));

    EXPECT_FALSE(Input::GetKey("Warp Drive"));
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(InputTest, SdlEventsTakeTheSamePath) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Input::ProcessEvent(e);
    e.key.repeat = 1;  // auto-repeat is not a new press
    Input::ProcessEvent(e);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("Escape"));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    Input::ProcessEvent(f);
    // The copies SDL makes of the same finger as a mouse, and of the mouse as a finger, are dropped.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    Input::ProcessEvent(m);
    SDL_Event g = f;
    g.tfinger.touchId = SDL_MOUSE_TOUCHID;
    g.tfinger.fingerId = 78;
    Input::ProcessEvent(g);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 360));
    EXPECT_FALSE(Input::mouse().held[0]);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger stands in for the mouse

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    Input::ProcessEvent(w);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, HorizontalAxisEasesInSnapsOnReversalAndEasesOut) {
    Input::InjectKey(SDL_SCANCODE_D, true);
    Frames(10);  // 3 units a second: half way after 1/6 s
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    Frames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);

    // The other way: through zero at once, then easing towards -1.
    Input::InjectKey(SDL_SCANCODE_D, false);
    Input::InjectKey(SDL_SCANCODE_LEFT, true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4);
    Frames(40);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);

    // Let go while the game is paused: it still eases back, in real time.
    Time::Get().timeScale = 0;
    Input::InjectKey(SDL_SCANCODE_LEFT, false);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4);
    Frames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);

    // Both W and the up arrow, then one of them up: still held.
    Input::InjectKey(SDL_SCANCODE_W, true);
    Input::InjectKey(SDL_SCANCODE_UP, true);
    Frames(1);
    Input::InjectKey(SDL_SCANCODE_UP, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Nitro"), 0);
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(InputTest, GamepadStickAndButtons) {
    EXPECT_FALSE(Input::gamepadConnected());
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the dead zone
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f);  // pushed up
    Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);  // no easing for a stick
    EXPECT_TRUE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
    Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, false);
    Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Frames(1);
    // The stick pushed further than the eased d-pad wins.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    EXPECT_TRUE(Input::GetGamepadButtonUp(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), -0.6f);
}

TEST_F(InputTest, FingersHaveIdsAndPhases) {
    auto phases = [] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : Input::touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = TouchPhase;
    using V = std::vector<std::pair<int, TouchPhase>>;
    Input::InjectTouchDown(1001, {100, 100});
    Frames(1);
    Input::InjectTouchDown(1002, {800, 500});
    Frames(1);
    EXPECT_EQ(phases(), (V{{0, P::Stationary}, {1, P::Began}}));
    Input::InjectTouchMove(1001, {110, 90});
    Input::InjectTouchMove(1001, {120, 80});
    Frames(1);
    EXPECT_EQ(phases(), (V{{0, P::Moved}, {1, P::Stationary}}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -20));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, glm::vec2(100, 100));
    Input::InjectTouchUp(1001, {120, 80});
    Frames(1);
    EXPECT_EQ(phases(), (V{{0, P::Ended}, {1, P::Stationary}}));
    // The freed id goes to the next finger down.
    Input::InjectTouchDown(1003, {5, 5});
    Frames(1);
    EXPECT_EQ(phases(), (V{{1, P::Stationary}, {0, P::Began}}));
    // Down and up between two frames: seen down, then ended.
    Input::InjectTouchDown(1004, {9, 9});
    Input::InjectTouchUp(1004, {9, 9});
    Frames(1);
    EXPECT_EQ(phases().back(), std::make_pair(2, P::Began));
    Frames(1);
    EXPECT_EQ(phases().back(), std::make_pair(2, P::Ended));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a blank touch, no crash
}

TEST_F(InputTest, FirstFingerStandsInForTheMouse) {
    Input::InjectTouchDown(1, {100, 200});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    Input::InjectTouchDown(2, {900, 300});  // a second finger is not the mouse
    Input::InjectTouchMove(1, {150, 250});
    Frames(1);
    // Its slide reads as mouse motion, as a drag to look round expects on a phone.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -5.0f);
    // The two fingers drew apart by about 21 pixels: a pinch outwards, read as the wheel turned away.
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), (std::hypot(750.0f, 50.0f) - std::hypot(800.0f, 100.0f)) * 0.005f, 1e-4f);
    Input::InjectTouchMove(2, {910, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "another finger's slide is not the mouse's";
    EXPECT_GT(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(150, 250));
    Input::InjectTouchUp(1, {150, 250});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));  // finger 2 is still down, but it was not first
    EXPECT_EQ(Input::mousePosition(), glm::vec2(150, 250));

    Input::InjectMouseMove({600, 300});
    Frames(1);
    Input::InjectMouseMove({610, 280});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);  // up the screen is positive
    Input::InjectMouseButton(1, true, {610, 280});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TiltFromTheSensorOrFromQAndE) {
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));  // lying flat, face up
    EXPECT_FALSE(Input::hasAccelerometer());
    Input::InjectKey(SDL_SCANCODE_E, true);
    Frames(60);
    EXPECT_FLOAT_EQ(Input::acceleration().x, Input::tiltKeyAmount);
    Input::InjectKey(SDL_SCANCODE_E, false);
    Input::InjectKey(SDL_SCANCODE_Q, true);
    Frames(60);
    EXPECT_FLOAT_EQ(Input::acceleration().x, -Input::tiltKeyAmount);
    Input::InjectKey(SDL_SCANCODE_Q, false);
    Input::InjectAcceleration({0.3f, -0.9f, -0.2f});
    Frames(60);
    EXPECT_TRUE(Input::hasAccelerometer());
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.3f, -0.9f, -0.2f));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Input::InjectKey(SDL_SCANCODE_W, true);
    Input::InjectMouseButton(0, true, {1, 1});
    Frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::ProcessEvent(e);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_W));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace rr
