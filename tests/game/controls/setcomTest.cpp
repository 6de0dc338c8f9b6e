// The vehicle made lighter for 2 s at marked spots.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/setcom.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class setcomTest : public TrackSideTest {};

// Each spot schedules its own restore, so with spots at 0 s and 1 s the mass comes back at 2 s
// while a second restore is still pending until 3 s. That late one must also give 650, not the 400
// in force when the second spot was touched.
TEST_F(setcomTest, TwoSpotsASecondApartRestoreTheMassTwoSecondsAfterTheFirst) {
    GameObject* vehicle = Mover("Vehicle", std::string(tags::Player));
    Rigidbody* body = vehicle->GetComponent<Rigidbody>();
    // Set before the first frame, so 650 is the weight in place when the first spot is reached.
    body->SetMass(650);
    auto* lighter = vehicle->AddComponent<setcom>();
    Trigger("Spot1", std::string(tags::setcomvalue), {0, 0, 10});
    Trigger("Spot2", std::string(tags::setcomvalue), {0, 0, 20});
    Trigger("Other", "Untagged", {0, 0, 30});
    Frame();
    ASSERT_EQ(lighter->rb.get(), body) << "the player's body is found on the first frame";

    // An untagged trigger must change nothing, which shows that the tag decides and not the
    // contact.
    MoveTo(vehicle, {0, 0, 30});
    EXPECT_FLOAT_EQ(body->mass(), 650.0f);

    MoveTo(vehicle, {0, 0, 10});
    const double first = Now();
    EXPECT_FLOAT_EQ(body->mass(), 400.0f);
    RunUntilGameTime(first + 1);
    MoveTo(vehicle, {0, 0, 20});
    const double second = Now();
    EXPECT_FLOAT_EQ(body->mass(), 400.0f);

    RunUntilGameTime(first + 2 - 0.05);
    EXPECT_FLOAT_EQ(body->mass(), 400.0f);
    // One frame of slack, since a call due at 2 s can only run on a frame boundary.
    RunUntilGameTime(first + 2 + 1.0 / 60);
    EXPECT_FLOAT_EQ(body->mass(), 650.0f) << "what it weighed before the first spot";
    EXPECT_TRUE(lighter->IsInvoking(Name(calls::wait))) << "the second restore is still to come";
    RunUntilGameTime(second + 2 + 1.0 / 60);
    EXPECT_FLOAT_EQ(body->mass(), 650.0f);
    EXPECT_FALSE(lighter->IsInvoking(Name(calls::wait)));
}

}  // namespace
}  // namespace rr::game::test
