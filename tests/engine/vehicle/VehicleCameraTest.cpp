// The chase camera: where it sits behind the vehicle, settings written at run time, walls in the
// way, and the field of view from speed unless the nitro flag holds it.
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleCamera.h"

namespace rr::test {
namespace {

class VehicleCameraTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Ground();
        v = Place(0);
        GameObject* c = GameObject::Create("VehicleCam");
        c->SetTag("MainCamera");
        cam = c->AddComponent<Camera>();
        chase = c->AddComponent<VehicleCamera>();
        chase->target = v->gameObject();
        Seconds(0.5f);
    }
    /// Camera position in the vehicle's heading frame: x right, y up, z ahead (negative: behind).
    glm::vec3 Offset() const {
        const glm::vec3 d = chase->transform().position() - v->transform().position();
        const glm::vec3 f = v->transform().forward();
        const glm::vec3 r = glm::normalize(glm::vec3(f.z, 0, -f.x));
        return {glm::dot(d, r), d.y, glm::dot(d, glm::normalize(glm::vec3(f.x, 0, f.z)))};
    }
    float PitchDegrees() const { return glm::degrees(std::asin(-chase->transform().forward().y)); }

    VehicleController* v = nullptr;
    Camera* cam = nullptr;
    VehicleCamera* chase = nullptr;
};

TEST_F(VehicleCameraTest, SitsBehindAndTakesNewSettingsFromTheNextFrame) {
    EXPECT_NEAR(Offset().z, -chase->TPSDistance, 0.05f);
    EXPECT_NEAR(Offset().x, 0, 0.05f);
    EXPECT_NEAR(Offset().y, chase->TPSHeight, 0.1f);
    EXPECT_NEAR(PitchDegrees(), chase->TPSPitchAngle, 0.01f);

    // A camera preset written by a game script.
    chase->TPSDistance = 13;
    chase->TPSHeight = 9;
    chase->TPSPitchAngle = 27.29f;
    Frames(1);
    EXPECT_NEAR(Offset().z, -13, 0.05f);
    EXPECT_NEAR(Offset().y, 9, 0.1f);
    EXPECT_NEAR(PitchDegrees(), 27.29f, 0.01f);
}

TEST_F(VehicleCameraTest, SwingsRoundAfterTheVehicleWithALag) {
    // The vehicle is turned to face +X in one go (a respawn, say).
    v->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Frames(1);
    const glm::vec3 f = chase->transform().forward();
    EXPECT_LT(f.x, 0.5f);  // still looking mostly along +Z
    Seconds(3);
    EXPECT_NEAR(Offset().z, -chase->TPSDistance, 0.1f);
    EXPECT_NEAR(Offset().x, 0, 0.1f);
    chase->ResetView();
    v->transform().SetRotation(glm::quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_NEAR(Offset().z, -chase->TPSDistance, 0.1f);  // a reset snaps
}

TEST_F(VehicleCameraTest, WallBetweenPullsTheCameraInFrontOfIt) {
    // A wall across the road 3 m behind the vehicle, tall enough to hide it.
    Box("Wall", {0, 3, -3.5f}, {20, 6, 1});
    Frames(2);
    const glm::vec3 at = chase->transform().position();
    EXPECT_GT(at.z, -3.0f);  // on the vehicle's side of the wall
    EXPECT_LT(at.z, 0.0f);
    // A trigger in the way does not count.
    TearDown();
    ResetEngine();
    SetUp();
    Box("Gate", {0, 3, -3.5f}, {20, 6, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(2);
    EXPECT_NEAR(Offset().z, -chase->TPSDistance, 0.05f);
}

TEST_F(VehicleCameraTest, BackedUpToAWallTheCameraRisesOverTheVehicleAndLooksDownAhead) {
    // A tall wall just behind the vehicle's tail: pulled in that far the camera would sit in the
    // vehicle, so it goes up over it, still on the vehicle's side, looking ahead and down.
    Box("Wall", {0, 4, -3.2f}, {20, 8, 1});
    Frames(2);
    const glm::vec3 at = Offset();
    EXPECT_GT(chase->transform().position().z, -2.7f);  // in front of the wall
    EXPECT_GT(at.y, chase->TPSHeight + 1.0f);            // risen above where it rides
    EXPECT_GT(chase->transform().forward().z, 0.2f);     // looking ahead
    EXPECT_GT(PitchDegrees(), 30.0f);                    // and down over the vehicle
}

TEST_F(VehicleCameraTest, FieldOfViewWidensWithSpeedUnlessTheNitroFlagIsSet) {
    Seconds(3);
    EXPECT_NEAR(cam->fieldOfView, chase->TPSMinimumFOV, 0.5f);  // standing
    Hold(SDL_SCANCODE_UP, true);
    Seconds(16);
    ASSERT_GT(v->speed, v->maxspeed - 1);
    EXPECT_NEAR(cam->fieldOfView, chase->TPSMaximumFOV, 0.5f);
    EXPECT_LE(cam->fieldOfView, 70.0f);

    v->useNOS = false;  // the boost's own narrowing would take the view back to 70
    chase->useNOSEffect = true;
    cam->fieldOfView = 120;
    Seconds(1);
    EXPECT_EQ(cam->fieldOfView, 120.0f);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// A scene that keeps only the chosen one of its vehicles: the camera's own target is gone, so it
// follows whichever active vehicle carries its tag.
TEST_F(VehicleCameraTest, FollowsTheTaggedVehicleWhenItsTargetIsGone) {
    VehicleController* other = Place(1);
    other->transform().SetPosition({40, 1, 0});
    other->gameObject()->SetTag("Player");
    v->gameObject()->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(chase->target.get(), other->gameObject());
    EXPECT_LT(glm::distance(chase->transform().position(), other->transform().position()), chase->TPSDistance + 2);
}

}  // namespace
}  // namespace rr::test
