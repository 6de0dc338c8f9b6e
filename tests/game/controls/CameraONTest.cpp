// Slow-motion zones at the jumps: half speed for 1.3 s of game time with the zone's camera, only
// for the player's vehicle, and two entries close together each running their own.
#include "game/controls/CameraON.h"

#include "engine/physics/BoxCollider.h"
#include "game/controls/lookatscript.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

class CameraONTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        camera = GameObject::Create("SlomoCamera");
        camera->SetActive(false);
        ghost = GameObject::Create("TransparentCar");
        zone = GameObject::Create("Zone")->AddComponent<CameraON>();
        zone->CameraOnOff = camera;
        zone->TransparentCar = ghost;
        player = Vehicle()->GetComponent<Collider>();
    }
    GameObject* camera = nullptr;
    GameObject* ghost = nullptr;
    CameraON* zone = nullptr;
    Collider* player = nullptr;
};

TEST_F(CameraONTest, ThePlayerGetsHalfSpeedForOnePointThreeSeconds) {
    GameObject* other = GameObject::Create("Traffic");
    zone->OnTriggerEnter(other->AddComponent<BoxCollider>());
    EXPECT_FALSE(camera->activeSelf()) << "only the player's vehicle counts";
    EXPECT_EQ(Time::Get().timeScale, 1);

    zone->OnTriggerEnter(player);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_EQ(Time::Get().timeScale, 0.5f);
    const double start = Now();
    const double realStart = Time::Get().unscaledTime;
    while (camera->activeSelf() && Now() - start < 5) Frame();
    EXPECT_NEAR(Now() - start, 1.3, 0.02);
    EXPECT_NEAR(Time::Get().unscaledTime - realStart, 2.6, 0.04);
    EXPECT_EQ(Time::Get().timeScale, 1);
    EXPECT_FALSE(ghost->activeSelf()) << "the see-through vehicle is not brought back";
}

TEST_F(CameraONTest, TwoEntriesWithinTheSlowMotionEachEndIt) {
    zone->OnTriggerEnter(player);
    GameSeconds(0.5);
    zone->OnTriggerEnter(player);
    // The first one's end, 0.8 s later: camera gone and full speed, though the second still waits.
    GameSeconds(0.79);
    EXPECT_TRUE(camera->activeSelf());
    GameSeconds(0.03);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(Time::Get().timeScale, 1);
    // Someone shows the camera again and slows the game: the second end repeats both.
    camera->SetActive(true);
    Time::Get().timeScale = 0.5f;
    GameSeconds(0.45);
    EXPECT_TRUE(camera->activeSelf());
    GameSeconds(0.1);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(Time::Get().timeScale, 1);
}

TEST_F(CameraONTest, LookersFaceThePlayerUpright) {
    GameObject* tv = GameObject::Create("TvCamera");
    tv->transform().SetPosition({10, 5, -100});
    tv->AddComponent<lookatscript>();
    Frame();
    const glm::vec3 forward = tv->transform().rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 want = glm::normalize(glm::vec3(0, 0, -100) - glm::vec3(10, 5, -100));
    EXPECT_NEAR(glm::dot(forward, want), 1, 1e-4f);
    const glm::vec3 right = tv->transform().rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(right.y, 0, 1e-4f) << "no roll";
}

}  // namespace
}  // namespace rr::game::test
