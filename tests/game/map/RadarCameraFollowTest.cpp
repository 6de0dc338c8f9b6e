/*
 * Checks the minimap camera, which looks straight down and slides over whichever vehicle is its
 * target. With default dampings it keeps its own heading and height; with dampings set it also
 * turns with the vehicle and settles at a set height above it. The target is either assigned
 * directly or handed over by a component on the vehicle at the moment that vehicle is activated.
 */
#include "game/map/RadarCameraFollow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Euler.h"
#include "game/map/setMapCamera.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

// The top of a straight-down camera's picture, as a heading in degrees.
float PictureTop(const Transform& t) {
    // Looking straight down, the camera's up axis lies flat on the ground. Taking atan2 of x over
    // z gives 0 for +z and 90 for +x, matching a vehicle's yaw, within -180 to 180.
    const glm::vec3 up = t.rotation() * glm::vec3(0, 1, 0);
    return glm::degrees(std::atan2(up.x, up.z));
}

class RadarCameraFollowTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        camera = GameObject::Create("MinimapCamera");
        camera->transform().SetPosition({0, 40, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
        follow = camera->AddComponent<RadarCameraFollow>();
    }
    GameObject* Car(const char* name, const glm::vec3& pos, float yaw) {
        GameObject* car = GameObject::Create(name);
        car->transform().SetPosition(pos);
        car->transform().SetEulerAngles({0, yaw, 0});
        return car;
    }
    GameObject* camera = nullptr;
    RadarCameraFollow* follow = nullptr;
};

TEST_F(RadarCameraFollowTest, AtDefaultDampingsItSlidesOverTheVehicleKeepingItsHeadingAndHeight) {
    // The car's yaw of 90 and height of 3 both differ from the camera's 0 and 40, so copying
    // either would show.
    follow->target = Car("Car", {12, 3, -7}, 90);
    Run(1);
    const Transform& t = camera->transform();
    EXPECT_NEAR(t.position().x, 12, 1e-3);
    EXPECT_NEAR(t.position().z, -7, 1e-3);
    EXPECT_NEAR(t.position().y, 40, 1e-3);
    EXPECT_NEAR(PictureTop(t), 0, 1e-2);
    EXPECT_NEAR((t.rotation() * glm::vec3(0, 0, 1)).y, -1, 1e-4) << "looks straight down";
}

TEST_F(RadarCameraFollowTest, WithDampingItTurnsWithTheVehicleTheShortWayAndFollowsItsHeight) {
    camera->transform().SetEulerAngles({90, 170, 0});
    follow->rotationDamping = 4;
    follow->heightDamping = 4;
    follow->height = 60;
    GameObject* car = Car("Car", {0, 10, 0}, -170);
    follow->target = car;
    Frame();
    const float first = PictureTop(camera->transform());
    // From 170 to -170 is 20 degrees through 180 but 340 back through 0. A single frame tells the
    // two apart, because the wrong way would give a value below 170.
    EXPECT_TRUE(first > 170 || first < -170) << "turned through 180, not back through 0: " << first;
    Run(3);
    EXPECT_NEAR(PictureTop(camera->transform()), -170, 0.1);
    // The vehicle's height of 10 plus the follow height of 60.
    EXPECT_NEAR(camera->transform().position().y, 70, 0.1);
    car->transform().SetEulerAngles({0, 45, 0});
    Run(3);
    EXPECT_NEAR(PictureTop(camera->transform()), 45, 0.1) << "the top of the minimap points where the vehicle heads";
}

TEST_F(RadarCameraFollowTest, WithoutATargetItStaysPut) {
    Run(0.5);
    EXPECT_NEAR(camera->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(camera->transform().position().y, 40, 1e-5);
}

TEST_F(RadarCameraFollowTest, TheLastActivatedVehicleWins) {
    GameObject* cars[2] = {Car("Car0", {5, 0, 5}, 0), Car("Car1", {-30, 0, 80}, 0)};
    for (GameObject* car : cars) {
        // Hidden before the component is added, so the first activation comes when mapCameraFollow
        // is already set.
        car->SetActive(false);
        car->AddComponent<setMapCamera>()->mapCameraFollow = follow;
    }
    cars[0]->SetActive(true);
    Frame();
    EXPECT_EQ(follow->target.get(), cars[0]);
    cars[1]->SetActive(true);
    Frame();
    EXPECT_EQ(follow->target.get(), cars[1]);
    EXPECT_NEAR(camera->transform().position().z, 80, 1e-3);
    cars[0]->SetActive(false);
    cars[0]->SetActive(true);
    // Checked without a frame in between: each activation hands the target over at once, not just
    // a vehicle's first one.
    EXPECT_EQ(follow->target.get(), cars[0]) << "switching back moves the minimap back";
}

}  // namespace
}  // namespace rr::game::test
