// Loads riding on a bed: thrown off by a jolt or a crash they count as lost exactly once; left
// alone, braked with, or carried along when the vehicle is placed somewhere else, they never do.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CargoItem.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/CargoFixture.h"

namespace rr::game::test {
namespace {

class CargoItemTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        StaticBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        // A flat-bed: a 2 x 0.4 x 3 m slab of 900 kg resting on the ground, a crate of 20 kg
        // in the middle of its top, child of a cargo set the way the vehicles hold them.
        truck = LooseBox("Truck", nullptr, {0, 0.2f, 0}, {2, 0.4f, 3}, 900);
        GameObject* set = GameObject::Create("Crates");
        set->SetParent(truck, false);
        crate = LooseBox("Crate0", set, {0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}, 20);
        crate->GetComponent<Rigidbody>()->SetEnabled(false);  // strapped down until it breaks loose
        item = crate->AddComponent<CargoItem>();
        Run(1.0);  // settle
    }

    Rigidbody* Body(GameObject* o) { return o->GetComponent<Rigidbody>(); }
    /// Pushes the truck up to `speed` m/s along +z at about 0.3 g, gently enough for the crate.
    void Accelerate(float speed) {
        for (int i = 0; i < 2000 && Body(truck)->velocity().z < speed; ++i) {
            Body(truck)->SetVelocity(Body(truck)->velocity() + glm::vec3(0, 0, 0.15f));
            Frame();
        }
    }

    GameObject* truck = nullptr;
    GameObject* crate = nullptr;
    CargoItem* item = nullptr;
};

TEST_F(CargoItemTest, ALoadAtRestStaysOnBoard) {
    Run(5.0);
    EXPECT_FALSE(item->lost());
    EXPECT_EQ(gameplay->currenttarget, 3);
}

TEST_F(CargoItemTest, APlacedVehicleTakesItsLoadAlong) {
    // A respawn or a start placement moves the vehicle by hand: the load goes with it.
    truck->transform().SetPosition({60, 0.2f, -40});
    Run(2.0);
    EXPECT_NEAR(crate->transform().position().x, 60, 0.5f);
    EXPECT_FALSE(item->lost());
    EXPECT_EQ(gameplay->currenttarget, 3);
}

TEST_F(CargoItemTest, AJerkThrowsTheLoadOffAndCountsItOnce) {
    // The bed is yanked sideways from under the crate, as in a crash or a sharp swerve.
    Body(truck)->SetVelocity({9, 0, 0});
    Run(0.2);
    EXPECT_FALSE(item->lost()) << "counted before it had been off for a moment";
    Run(3.0);
    EXPECT_TRUE(item->lost());
    EXPECT_EQ(gameplay->currenttarget, 2);
    EXPECT_EQ(gameplay->TargetText->text(), "2 / 3");
    // Lying on the ground for good, and even put back on the bed, it is never counted again.
    Run(2.0);
    crate->transform().SetPosition(truck->transform().TransformPoint({0, 0.45f, 0}));
    Run(1.0);
    EXPECT_EQ(gameplay->currenttarget, 2);
    EXPECT_FALSE(gameOver->activeSelf());
}

TEST_F(CargoItemTest, HardBrakingKeepsItButACrashThrowsItOff) {
    // Sliding to a stop on the yard is braking at 0.6 g: the crate holds.
    Accelerate(12);
    ASSERT_FALSE(item->loose());
    Run(3.0);
    EXPECT_FALSE(item->loose());
    EXPECT_EQ(gameplay->currenttarget, 3);

    // The same run into a low wall stops the truck dead; the crate carries on over it.
    truck->transform().SetPosition({0, 0.2f, 0});
    Run(0.5);
    StaticBox("Wall", {0, 0.15f, 30}, {10, 0.3f, 1});
    Accelerate(12);
    ASSERT_FALSE(item->loose());
    Run(3.0);
    EXPECT_TRUE(item->loose());
    EXPECT_TRUE(item->lost());
    EXPECT_GT(crate->transform().position().z, truck->transform().position().z + 1.0f);
    EXPECT_EQ(gameplay->currenttarget, 2);
}

TEST_F(CargoItemTest, AHardLandingBouncesItUpOffTheBed) {
    // Dropped from 3 m the bed stops dead on the ground: the crate springs up off it.
    truck->transform().SetPosition({0, 3.2f, 0});
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        Frame();
        highest = std::max(highest, truck->transform().InverseTransformPoint(crate->transform().position()).y);
    }
    EXPECT_TRUE(item->loose());
    EXPECT_GT(highest, 0.45f + 0.2f) << "it only slid, it did not bounce";
}

TEST_F(CargoItemTest, ALooseLoadDroppedBelowTheBedCounts) {
    // Tipped over the side and lying beside the wheels: not far across, but below the bed.
    item->maxDistance = 5;
    item->dropMargin = 0.3f;
    item->BreakLoose();
    EXPECT_EQ(crate->parent(), nullptr);
    crate->transform().SetPosition({1.5f, 0.25f, 0});
    Run(0.2);
    EXPECT_FALSE(item->lost()) << "counted before it had been off for a moment";
    Run(0.5);
    EXPECT_TRUE(item->lost());
    EXPECT_EQ(gameplay->currenttarget, 2);
}

TEST_F(CargoItemTest, TheLastLoadLostEndsTheRun) {
    gameplay->currenttarget = 1;
    Body(truck)->SetVelocity({9, 0, 0});
    Run(3.0);
    EXPECT_EQ(gameplay->currenttarget, 0);
    EXPECT_TRUE(gameOver->activeSelf());
}

TEST_F(CargoItemTest, NoControllerInTheSceneIsQuiet) {
    GameObject::Find(objects::GamePlayController)->SetName("Elsewhere");
    Body(truck)->SetVelocity({9, 0, 0});
    Run(3.0);
    EXPECT_TRUE(item->lost());
    EXPECT_EQ(gameplay->currenttarget, 3);
}

}  // namespace
}  // namespace rr::game::test
