// The stunt aids together, as a scene file wires them onto one vehicle.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/controls/carcollisions.h"
#include "game/controls/downforce.h"
#include "game/controls/setcom.h"
#include "game/controls/tirecollision1.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using ::testing::ElementsAre;

// The test loads a fixture scene and moves its vehicle along z in steps of 20, checking at each
// stop what the aid there changed. The stops share one vehicle, one saved balance and one game
// clock, so their order matters.
class StuntTrackSceneTest : public TrackSideTest {};

TEST_F(StuntTrackSceneTest, ADriveAlongTheTrackMeetsEveryAid) {
    std::vector<std::string> errors;
    auto roots = LoadSceneFile(std::string(RR_SOURCE_DIR) + "/tests/game/fixtures/stunt", "stunt.json", &errors);
    ASSERT_FALSE(roots.empty()) << (errors.empty() ? "" : errors.front());
    // The loaded roots are not in the world yet; they join it here, before the lookups by name
    // below.
    for (GameObject* r : roots) World::Get().AddRoot(r);
    Prefs::Get().SetInt(keys::BusTotalCoins, 5);

    GameObject* vehicle = GameObject::Find("Vehicle");
    auto* recorder = GameObject::Find("GamePlayController")->GetComponent<TrackSideRecorder>();
    auto* body = vehicle->GetComponent<Rigidbody>();
    GameObject* marker = GameObject::Find("RespawnMarker");

    // Just past the marker's first refresh at one second. The expected 5.4 is the vehicle's height
    // of 0.4 plus the 5 by which the marker is raised.
    RunUntilGameTime(1.05);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0, 5.4f, 0));
    EXPECT_EQ(vehicle->GetComponent<setcom>()->rb.get(), body);

    MoveTo(vehicle, {0, 0.4f, 20});
    EXPECT_EQ(Prefs::Get().GetInt(keys::BusTotalCoins), 6);
    EXPECT_EQ(GameObject::Find("HUD/Gems")->GetComponent<Text>()->text(), "1");

    MoveTo(vehicle, {0, 0.4f, 40});
    // ElementsAre matches the whole list, so this also shows that the gem at 20 sent the
    // controller nothing.
    EXPECT_THAT(recorder->names(), ElementsAre("enablestuntcam"));

    MoveTo(vehicle, {0, 0.4f, 60});
    EXPECT_FLOAT_EQ(body->mass(), 400.0f);
    // The lighter mass is temporary: 400 on arrival, back to 1000 once these 2.1 seconds have run.
    Run(2.1);
    EXPECT_FLOAT_EQ(body->mass(), 1000.0f);

    MoveTo(vehicle, {0, 0.4f, 80});
    Light* lamp = GameObject::Find("HeadLights")->GetChild(1)->GetComponent<Light>();
    EXPECT_TRUE(lamp->enabled());
    // Leaving the zone at 80 is what switches the lamp off again.
    MoveTo(vehicle, {0, 0.4f, 100});
    EXPECT_FALSE(lamp->enabled());

    // All the while every wheel stayed on the road.
    EXPECT_EQ(vehicle->GetComponent<tirecollision1>()->WheelsOnGround(), 4);
    EXPECT_FALSE(vehicle->GetComponent<tirecollision1>()->retry->activeSelf());
    EXPECT_TRUE(vehicle->GetComponent<downforce>()->checkisgrounded);
}

}  // namespace
}  // namespace rr::game::test
