// The vehicles on real Bullet physics: each tuning's top speed and brakes, reversing, the ramp
// jump, wheel models (re-pointed ones too), steering, and the driver's controls.
#include "tests/engine/vehicle/VehicleFixture.h"

#include <cmath>

#include "engine/audio/AudioSource.h"

namespace rr::test {
namespace {

class VehicleControllerTest : public VehicleTest {};

float Rise(const VehicleController* v) { return v->transform().up().y; }

// How far a wheel model (its turn relative to the body) is steered, degrees, right positive; its
// axle shows it whatever its spin.
float SteerDegrees(const glm::quat& local) {
    const glm::vec3 axle = local * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-axle.z, axle.x));
}

// Full gas to top speed, full brake to a stop, and the brake held on into reverse, for every
// vehicle of the showroom. The speed value never goes negative, not even when backing up.
TEST_F(VehicleControllerTest, EveryTuningReachesTopSpeedThenStops) {
    struct Case {
        int index;
        float maxspeed;
    };
    const Case cases[] = {{0, 70}, {1, 80}, {2, 90}, {3, 100}, {4, 110}};
    float lastMass = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("vehicle" + std::to_string(c.index));
        TearDown();
        ResetEngine();
        SetUp();
        Ground(3000);
        VehicleController* v = Place(c.index);
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->maxspeed, c.maxspeed);
        EXPECT_GT(v->rigidbody()->mass(), lastMass);  // heavier as the top speed rises
        lastMass = v->rigidbody()->mass();

        Seconds(1);  // settle on the springs
        EXPECT_EQ(v->WheelsGrounded(), 4);
        EXPECT_LT(v->speed, 0.5f);
        ASSERT_NE(v->engineSound.get(), nullptr);
        EXPECT_TRUE(v->engineSound->isPlaying());
        const float idlePitch = v->engineSound->pitch;
        float highestPitch = 0;

        Hold(SDL_SCANCODE_UP, true);
        float t = 0, topSpeedAt = -1, fastest = 0, lowest = 0;
        while (t < 40) {
            Frames(1);
            t += 1.0f / 60;
            fastest = std::max(fastest, v->speed);
            lowest = std::min(lowest, v->speed);
            highestPitch = std::max(highestPitch, v->engineSound->pitch);
            if (topSpeedAt < 0 && v->speed >= c.maxspeed - 1) topSpeedAt = t;
        }
        EXPECT_GE(topSpeedAt, 8.0f);
        EXPECT_LE(topSpeedAt, 25.0f);
        EXPECT_LT(fastest, c.maxspeed + 2);  // the engine is cut at top speed
        EXPECT_EQ(v->currentGear(), 5);
        EXPECT_LT(idlePitch, 0.7f);  // the engine note follows the revs
        EXPECT_GT(highestPitch, 1.6f);
        EXPECT_NEAR(v->transform().position().x, 0, 0.5f);  // straight on
        EXPECT_GT(Rise(v), 0.99f);

        Hold(SDL_SCANCODE_UP, false);
        Hold(SDL_SCANCODE_DOWN, true);
        const glm::vec3 from = v->transform().position();
        float braking = 0;
        while (v->speed > 0.5f && braking < 20) {
            Frames(1);
            braking += 1.0f / 60;
        }
        const float distance = glm::length(v->transform().position() - from);
        EXPECT_GT(distance, 15.0f);  // no wall-like stop
        EXPECT_LT(distance, 90.0f);
        EXPECT_LT(braking, 8.0f);

        // Still on the brake: it backs up, slowly, and its speed still reads as a size.
        for (int f = 0; f < 60 * 6; ++f) {
            Frames(1);
            lowest = std::min(lowest, v->speed);
        }
        EXPECT_LT(v->forwardSpeed(), -1.0f);
        EXPECT_EQ(v->currentGear(), -1);
        EXPECT_LE(v->speed, v->maxReverseSpeed + 1);
        EXPECT_GE(lowest, 0.0f);
    }
}

TEST_F(VehicleControllerTest, RampJumpLeavesTheGroundAndLandsOnAllFour) {
    Ground();
    // A 15 degree ramp, 12 m long, rising towards +Z from z = 70 to a lip about 3 m up.
    Box("Ramp", {0, 1.07f, 70 + 5.925f}, {6, 1, 12}, -15);
    VehicleController* v = Place(2);
    Seconds(1);
    Hold(SDL_SCANCODE_UP, true);
    int fewest = 4;
    bool flew = false;
    for (int f = 0; f < 60 * 15 && !(flew && v->WheelsGrounded() == 4); ++f) {
        Frames(1);
        const float z = v->transform().position().z;
        if (z > 80) Hold(SDL_SCANCODE_UP, false);
        if (z > 84) fewest = std::min(fewest, v->WheelsGrounded());
        flew = flew || fewest == 0;
    }
    EXPECT_EQ(fewest, 0);  // in the air off the lip
    EXPECT_EQ(v->WheelsGrounded(), 4);
    EXPECT_GT(v->transform().position().z, 95.0f);  // a jump, not a roll off the end
    Seconds(2);
    EXPECT_EQ(v->WheelsGrounded(), 4);
    EXPECT_GT(Rise(v), 0.99f);  // landed on its wheels and settled
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(v->IsWheelGrounded(w)) << w;
}

TEST_F(VehicleControllerTest, WheelModelsSpinAndSteerWhateverTheyPointAt) {
    Ground();
    VehicleController* v = Place(1);
    GameObject* original = v->FrontLeftWheelTransform.get();
    ASSERT_NE(original, nullptr);
    Seconds(0.5f);
    Hold(SDL_SCANCODE_UP, true);
    Seconds(2);

    // Rolling forwards: each model's local forward turns downwards at the front, as a rolling
    // wheel's top moves forwards.
    auto localOf = [&](GameObject* m) { return glm::inverse(v->transform().rotation()) * m->transform().rotation(); };
    const glm::quat before = localOf(original);
    Frames(3);  // some frames have no physics step
    const glm::quat after = localOf(original);
    const glm::quat step = after * glm::inverse(before);
    EXPECT_GT(glm::degrees(glm::angle(step)), 1.0f);
    EXPECT_GT((step * glm::vec3(0, 1, 0)).z, 0.0f);  // the top of the wheel moves forwards

    // Re-pointed at run time: the new model is moved onto the wheel and spun; the old one stays.
    GameObject* spare = GameObject::Create("SpareWheel");
    spare->transform().SetPosition({50, 0, 0});
    v->FrontLeftWheelTransform = spare;
    Frames(1);
    const glm::vec3 oldPos = original->transform().localPosition();  // it rides on the body
    const glm::quat oldRot = original->transform().localRotation();
    const glm::quat s0 = localOf(spare);
    Frames(3);
    EXPECT_LT(glm::length(spare->transform().position() - original->transform().position()), 1.5f);
    EXPECT_GT(glm::degrees(glm::angle(localOf(spare) * glm::inverse(s0))), 1.0f);
    EXPECT_EQ(original->transform().localRotation(), oldRot);
    EXPECT_EQ(original->transform().localPosition(), oldPos);

    // Steering right turns the front models towards the body's right; the rear ones not.
    Hold(SDL_SCANCODE_RIGHT, true);
    Seconds(0.5f);
    EXPECT_GT(SteerDegrees(localOf(v->FrontRightWheelTransform.get())), 2.0f);
    EXPECT_NEAR(SteerDegrees(localOf(v->RearRightWheelTransform.get())), 0, 0.1f);
    EXPECT_GT(v->steerInput, 0.99f);
    EXPECT_GT(v->transform().position().x, 0.0f);  // and the vehicle turns right
}

// At a standstill full lock is steerAngle; at top speed it has narrowed to highspeedsteerAngle.
TEST_F(VehicleControllerTest, SteeringNarrowsWithSpeed) {
    Ground(3000);
    VehicleController* v = Place(0);
    GameObject* wheel = v->FrontLeftWheelTransform.get();
    auto lockDegrees = [&] { return SteerDegrees(glm::inverse(v->transform().rotation()) * wheel->transform().rotation()); };
    Seconds(0.5f);
    Hold(SDL_SCANCODE_D, true);
    Seconds(0.5f);
    EXPECT_NEAR(lockDegrees(), v->steerAngle, 1.0f);
    Hold(SDL_SCANCODE_D, false);
    Hold(SDL_SCANCODE_W, true);
    Seconds(20);
    ASSERT_GT(v->speed, v->maxspeed - 1);
    v->steeringSpeed = 1000;  // no easing in: read the lock at this speed
    Hold(SDL_SCANCODE_A, true);
    Frames(4);
    EXPECT_NEAR(lockDegrees(), -v->highspeedsteerAngle, 1.0f);
}

TEST_F(VehicleControllerTest, HandbrakeLocksTheRearAndCanControlFalseIgnoresTheDriver) {
    Ground();
    VehicleController* v = Place(1);
    Seconds(0.5f);
    Hold(SDL_SCANCODE_UP, true);
    Seconds(4);
    const float cruising = v->speed;
    Hold(SDL_SCANCODE_UP, false);
    Hold(SDL_SCANCODE_SPACE, true);
    Seconds(1);
    EXPECT_EQ(v->handbrakeInput, 1.0f);
    EXPECT_LT(v->speed, cruising - 10);
    Hold(SDL_SCANCODE_SPACE, false);
    Seconds(3);

    v->canControl = false;
    const float before = v->speed;
    const glm::vec3 heading = v->transform().forward();
    Hold(SDL_SCANCODE_UP, true);
    Hold(SDL_SCANCODE_RIGHT, true);
    Seconds(2);
    EXPECT_EQ(v->gasInput, 0.0f);
    EXPECT_EQ(v->steerInput, 0.0f);
    EXPECT_LT(v->speed, before);  // rolling out, not driven
    EXPECT_GT(glm::dot(v->transform().forward(), heading), 0.999f);
    v->canControl = true;
    Seconds(1);
    EXPECT_EQ(v->gasInput, 1.0f);
    EXPECT_GT(v->speed, 3.0f);
}

// Full lock at top speed: the tyres give way before the body leans far or a wheel lifts, so a
// load on the bed has a chance (the tunings keep the centre of mass low and the anti-roll firm).
TEST_F(VehicleControllerTest, EveryTuningCornersFlatOutOnFourWheels) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE("vehicle" + std::to_string(index));
        TearDown();
        ResetEngine();
        SetUp();
        Box("Pad", {0, -0.5f, 0}, {3000, 1, 3000});
        VehicleController* v = Place(index);
        Seconds(0.5f);
        Hold(SDL_SCANCODE_UP, true);
        while (v->speed < v->maxspeed - 1 && Time::Get().time < 40) Frames(1);
        Hold(SDL_SCANCODE_RIGHT, true);
        float leastRise = 1;
        int fewest = 4;
        for (int f = 0; f < 60 * 4; ++f) {
            Frames(1);
            leastRise = std::min(leastRise, Rise(v));
            fewest = std::min(fewest, v->WheelsGrounded());
        }
        EXPECT_EQ(fewest, 4);
        EXPECT_GT(leastRise, 0.97f);
        EXPECT_GT(v->transform().forward().x, 0.3f);  // it did turn right
        Hold(SDL_SCANCODE_UP, false);
        Hold(SDL_SCANCODE_RIGHT, false);
    }
}

// A copy of a driving vehicle drives on its own, turning its own wheel models.
TEST_F(VehicleControllerTest, ClonedVehicleIsItsOwnVehicle) {
    Ground();
    VehicleController* v = Place(3);
    Seconds(0.5f);
    GameObject* copy = GameObject::Instantiate(v->gameObject(), glm::vec3(10, 0.05f, 0), glm::quat(1, 0, 0, 0));
    auto* c = copy->GetComponent<VehicleController>();
    EXPECT_TRUE(copy->IsAncestorOf(c->FrontLeftWheelTransform.get()));
    EXPECT_TRUE(copy->IsAncestorOf(c->engineSound->gameObject()));
    c->SetInputs(1, 0, 0);
    Seconds(3);
    EXPECT_GT(c->speed, 20.0f);
    EXPECT_LT(v->speed, 0.5f);
    EXPECT_EQ(c->WheelsGrounded(), 4);
    EXPECT_LT(glm::length(c->FrontLeftWheelTransform->transform().position() - copy->transform().position()), 4.0f);
    EXPECT_EQ(copy->GetComponentsInChildren<AudioSource>().size(), 2u);  // no second set of sources
}

TEST_F(VehicleControllerTest, GamepadDrivesToo) {
    Ground();
    VehicleController* v = Place(1);
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1);
    Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_X, true);
    Seconds(1);
    EXPECT_EQ(v->gasInput, 1.0f);
    EXPECT_LT(v->steerInput, -0.99f);
    EXPECT_EQ(v->boostInput, 2.5f);
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Input::InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
    Seconds(0.2f);
    EXPECT_EQ(v->brakeInput, 1.0f);
    EXPECT_EQ(v->handbrakeInput, 1.0f);
}

TEST_F(VehicleControllerTest, WithoutRigidbodyItWarnsAndDoesNothing) {
    GameObject* o = GameObject::Create("Cart");
    auto* v = o->AddComponent<VehicleController>();
    Frames(3);
    EXPECT_FALSE(v->ready());
    EXPECT_EQ(v->WheelsGrounded(), 0);
    EXPECT_TRUE(Log::Contains("no Rigidbody"));
}

// The wheels look for ground among what lay round the body this step: ground that goes or comes
// must be seen as soon as it has reached the physics world, never kept from an older step.
TEST_F(VehicleControllerTest, WheelsSeeGroundComeAndGoBetweenSteps) {
    GameObject* ground = Ground();
    VehicleController* v = Place(1);
    Seconds(1);
    ASSERT_EQ(v->WheelsGrounded(), 4);
    ground->SetActive(false);
    Frames(2);  // gone from the world in the first step, under no wheel in the second
    EXPECT_EQ(v->WheelsGrounded(), 0);
    const float fallFrom = v->transform().position().y;
    // A slab slid in under the falling vehicle catches it.
    Box("Slab", {0, fallFrom - 1.2f, 0}, {20, 1, 20});
    Seconds(1.5f);
    EXPECT_EQ(v->WheelsGrounded(), 4);
    EXPECT_GT(v->transform().position().y, fallFrom - 1.2f);
}

}  // namespace
}  // namespace rr::test
