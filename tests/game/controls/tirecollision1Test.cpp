// The airborne timeout: fewer than two wheels down for 5.5 s of game time fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "engine/vehicle/VehicleController.h"
#include "game/controls/tirecollision1.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

constexpr int kTimeoutFrames = 330;  // 5.5 s at 60 frames a second
// Wheel centres relative to the vehicle, and the wheel radius (the ray reaches a little further).
const glm::vec3 kWheelAt[4] = {{-0.8f, 0.4f, 1.3f}, {0.8f, 0.4f, 1.3f}, {-0.8f, 0.4f, -1.3f}, {0.8f, 0.4f, -1.3f}};

class tirecollision1Test : public TrackSideTest {
protected:
    /// A vehicle with four wheel objects, standing at the origin with every wheel on a pad of
    /// ground whose top is at y = 0; `padUnder` says which wheels have a pad.
    void Build(std::array<bool, 4> padUnder) {
        vehicle = GameObject::Create("Vehicle");
        watch = vehicle->AddComponent<tirecollision1>();
        source = vehicle->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->pitch = 1.7f;  // the engine's pitch, until the failure resets it
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), vehicle);
            wheel->transform().SetLocalPosition(kWheelAt[i]);
            watch->vehicle_wheels.push_back(wheel);
            if (!padUnder[i]) continue;
            GameObject* pad = GameObject::Create("Pad" + std::to_string(i));
            pad->transform().SetPosition(kWheelAt[i] - glm::vec3(0, 0.4f + 0.25f, 0));
            pad->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
        }
        retry = GameObject::Create("Retry");
        retry->SetActive(false);
        watch->retry = retry;
        watch->levelfailsound = Asset<AudioClip>("sounds/failure.wav");
    }
    void Lift() { vehicle->transform().SetPosition({0, 10, 0}); }
    void Land() { vehicle->transform().SetPosition({0, 0, 0}); }
    bool Failed() const { return retry->activeSelf(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    GameObject* vehicle = nullptr;
    tirecollision1* watch = nullptr;
    AudioSource* source = nullptr;
    GameObject* retry = nullptr;
};

TEST_F(tirecollision1Test, WheelsOnTheGroundKeepTheRunGoing) {
    struct Case {
        const char* name;
        std::array<bool, 4> pads;
    } cases[] = {
        {"all four down", {true, true, true, true}},
        {"three down, one up", {true, true, true, false}},
        {"two down (front)", {true, true, false, false}},
        {"two down (diagonal)", {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        Time::Get().Reset();
        Build(c.pads);
        Run(10);
        EXPECT_FALSE(Failed());
        EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
        EXPECT_TRUE(watch->value);
    }
}

TEST_F(tirecollision1Test, OneWheelDownForFiveAndAHalfSecondsFailsTheRun) {
    Build({true, false, false, false});
    Frame();
    EXPECT_FALSE(watch->value) << "the watch is running";
    // 5.5 s are 330 frames at 60 a second: the run is still on after 329 of them.
    Frames(kTimeoutFrames - 1);
    EXPECT_FALSE(Failed());
    Frame();
    ASSERT_TRUE(Failed());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    // The failure sound is heard although the world has stopped.
    device->SetCapture(true);
    Run(0.3);
    float loudest = 0;
    for (float s : device->captured()) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.01f);
}

TEST_F(tirecollision1Test, TwoWheelsLandingJustBeforeTheTimeoutCancelIt) {
    Build({true, false, true, false});  // only the left wheels find ground when down
    Run(1);
    Lift();
    Frame();
    Frames(kTimeoutFrames - 6);  // 5.4 s
    Land();
    Run(10);
    EXPECT_FALSE(Failed());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);

    // A second jump is timed afresh from its own take-off.
    Lift();
    Frame();
    Frames(kTimeoutFrames - 1);
    EXPECT_FALSE(Failed());
    Frame();
    EXPECT_TRUE(Failed());
}

TEST_F(tirecollision1Test, TheTimeoutCountsGameTime) {
    Build({true, true, true, true});
    Time::Get().timeScale = 0.5f;
    Lift();
    Run(10.8);  // 5.4 game seconds
    EXPECT_FALSE(Failed());
    Run(0.4);
    EXPECT_TRUE(Failed());
}

TEST_F(tirecollision1Test, ARealVehicleFallingOffTheWorldFails) {
    Physics::gravity = {0, -9.81f, 0};
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    std::vector<std::string> errors;
    GameObject* car = LoadPrefab(ContentDir(), "vehicles/vehicle0", &errors);
    ASSERT_NE(car, nullptr) << (errors.empty() ? "" : errors.front());
    car->transform().SetPosition({0, 0.05f, 0});
    car->SetActive(false);
    World::Get().AddRoot(car);
    auto* controller = car->GetComponent<VehicleController>();
    watch = car->AddComponent<tirecollision1>();
    car->AddComponent<AudioSource>()->playOnAwake = false;
    watch->vehicle_wheels = {controller->FrontLeftWheelTransform, controller->FrontRightWheelTransform,
                             controller->RearLeftWheelTransform, controller->RearRightWheelTransform};
    retry = GameObject::Create("Retry");
    retry->SetActive(false);
    watch->retry = retry;
    car->SetActive(true);

    Run(6);
    ASSERT_EQ(controller->WheelsGrounded(), 4);
    EXPECT_FALSE(Failed()) << "standing on the ground";

    // Over the edge: a long drop with no ground below.
    // (Smoothing off: a placed body with smoothing on can lose the placement to the next frame's
    // smoothing, which is not what this test is about.)
    car->GetComponent<Rigidbody>()->SetInterpolate(false);
    car->transform().SetPosition({500, 200, 0});
    for (int i = 0; i < 5 && watch->value; ++i) Frame();
    ASSERT_FALSE(watch->value) << "the wheels have left the ground";
    ASSERT_GT(car->transform().position().y, 150.0f);
    Frames(kTimeoutFrames - 1);
    EXPECT_FALSE(Failed());
    EXPECT_EQ(controller->WheelsGrounded(), 0);
    Frame();
    EXPECT_TRUE(Failed());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
}

}  // namespace
}  // namespace rr::game::test
