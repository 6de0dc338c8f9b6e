// Nitro pickups: taken only by the player's vehicle, they press the nitro button, hide
// themselves and set the gauge; they spin whatever touches them. With a real vehicle the press
// fires the boost at once and the small charge drains away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MotionBlur.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/VehicleController.h"
#include "game/controls/gamecontroller.h"
#include "game/controls/pickupnos.h"
#include "game/state/GameKeys.h"
#include "tests/engine/vehicle/VehicleFixture.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class pickupnosTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        GameObject* b = GameObject::Create("Nitro");
        b->SetTag(std::string(tags::nosbutton));
        nitro = b->AddComponent<Button>();
        nitro->interactable = false;  // an empty drive's nitro button takes no taps

        GameObject* g = GameObject::Create("Fill");
        g->SetTag(std::string(tags::nosred));
        gauge = g->AddComponent<Image>();
        gauge->fillAmount = 0.8f;

        GameObject* p = Trigger("Pickup", "Untagged", {0, 1, 20}, {3, 2, 3});
        canister = GameObject::Create("Canister", p);
        pickup = p->AddComponent<pickupnos>();
        pickup->nosfpx = canister;
        pickup->rotationDirection = {0, 90, 0};
    }
    /// Degrees the pickup turns over `seconds` of frames.
    float TurnOver(double seconds) {
        const glm::quat before = pickup->transform().rotation();
        Run(seconds);
        return glm::degrees(glm::angle(glm::inverse(before) * pickup->transform().rotation()));
    }

    Button* nitro = nullptr;
    Image* gauge = nullptr;
    GameObject* canister = nullptr;
    pickupnos* pickup = nullptr;
};

TEST_F(pickupnosTest, ThePlayerTakesItAndAFullerGaugeDropsToTheCharge) {
    GameObject* car = Mover("Car", std::string(tags::Player));
    Run(0.1);
    EXPECT_FALSE(nitro->pressed());
    MoveTo(car, {0, 1, 20});
    EXPECT_TRUE(nitro->pressed());
    EXPECT_TRUE(nitro->interactable);
    EXPECT_FALSE(canister->activeSelf());
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.2f);
    // Only its visible part went: the pickup itself goes on turning.
    EXPECT_NEAR(TurnOver(0.5), 45, 1);
}

TEST_F(pickupnosTest, AnythingButThePlayerLeavesItAloneAndItKeepsSpinning) {
    for (const char* tag : {"Untagged", "player", "TrafficCar", "Player "}) {
        SCOPED_TRACE(tag);
        GameObject* other = Mover(std::string("Other ") + tag, tag);
        MoveTo(other, {0, 1, 20});
        EXPECT_FALSE(nitro->pressed());
        EXPECT_FALSE(nitro->interactable);
        EXPECT_TRUE(canister->activeSelf());
        EXPECT_FLOAT_EQ(gauge->fillAmount, 0.8f);
        EXPECT_NEAR(TurnOver(0.5), 45, 1);
        MoveTo(other, {0, -500, 0});
    }
    // Its spin runs on game time.
    Time::Get().timeScale = 0;
    EXPECT_NEAR(TurnOver(0.5), 0, 1e-3);
    Time::Get().timeScale = 0.5f;
    EXPECT_NEAR(TurnOver(1.0), 45, 1);
}

TEST_F(pickupnosTest, WithoutANitroButtonNothingElseHappens) {
    nitro->gameObject()->SetActive(false);  // found by tag among active objects only
    MoveTo(Mover("Car", std::string(tags::Player)), {0, 1, 20});
    EXPECT_TRUE(canister->activeSelf());
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.8f);
}

// The whole chain on a real vehicle: the pickup presses the nitro button, the vehicle boosts
// without any gas, the charge drains 0.003 a step, and the drive's blur follows the gauge.
TEST_F(pickupnosTest, APickupFiresTheNitroOfARealVehicleUntilTheChargeRunsOut) {
    rr::test::StaticBox("Ground", {0, -0.5f, 100}, {60, 1, 400});
    GameObject* controls = GameObject::Create("Controls");
    controls->AddComponent<MobileControls>()->nitro = nitro;
    GameObject* camObject = GameObject::Create("MainCamera");
    auto* blur = camObject->AddComponent<MotionBlur>();
    blur->SetEnabled(false);
    auto* drive = new GameObject("GameController");
    auto* controller = drive->AddComponent<gamecontroller>();
    controller->nosimage = gauge->gameObject();
    controller->vehiclecam = camObject;
    World::Get().AddRoot(drive);

    VehicleController* v = rr::test::PlaceVehicle(0, {0, 0.05f, 0});
    ASSERT_NE(v, nullptr);
    v->gameObject()->SetTag(std::string(tags::Player));
    pickup->transform().SetPosition({0, 1, 0});  // the vehicle stands in it
    Run(0.2);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.2f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_FLOAT_EQ(v->boostInput, 2.5f);

    // The vehicle finds the gauge a second after it starts; from then on it boosts.
    Run(1.5);
    EXPECT_LT(gauge->fillAmount, 0.2f);
    EXPECT_GT(v->forwardSpeed(), 1.0f);  // m/s, really moving (the speed value also carries the boost's +10)
    EXPECT_FLOAT_EQ(v->gasInput, 0.7f);  // no gas from the player, plus the boost's share

    // 0.2 lasts 67 steps of boosting; then the gauge is empty and the blur goes.
    Run(1.5);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.0f);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FLOAT_EQ(v->gasInput, 0.0f);
}

}  // namespace
}  // namespace rr::game::test
