// Downforce by the square of the speed, the task's force factor, and the respawn marker.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/controls/downforce.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class downforceTest : public TrackSideTest {
protected:
    /// A weightless-world body sliding along +X at `speed`, carrying downforce.
    downforce* Slider(const std::string& name, float speed, float z) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({0, 0, z});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        o->AddComponent<BoxCollider>();
        auto* d = o->AddComponent<downforce>();
        d->liftCoefficient = -0.01f;
        sliders.push_back({d, speed});
        return d;
    }
    /// Sets every slider going once the physics world holds them where they stand.
    void Go() {
        MoveTo(GameObject::Find("Still"), GameObject::Find("Still")->transform().position());
        for (auto [d, speed] : sliders) {
            auto* rb = d->GetComponent<Rigidbody>();
            rb->SetVelocity({speed, 0, 0});
            d->body = rb;
        }
    }
    std::vector<std::pair<downforce*, float>> sliders;
};

TEST_F(downforceTest, TheTaskPicksTheForceFactor) {
    struct Case {
        int task;       // -1: never saved
        float factor;
    } cases[] = {{-1, -2}, {14, -2}, {15, -7}, {19, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        World::Get().Clear();
        Prefs::Get().DeleteAll();
        if (c.task >= 0) Prefs::Get().SetInt(keys::SelectedTask, c.task);
        auto* d = GameObject::Create("Vehicle")->AddComponent<downforce>();
        d->liftCoefficient = -2;
        d->SecondLifeCoefficient = -7;
        Frame();
        EXPECT_FLOAT_EQ(d->liftCoefficient, c.factor);
    }
}

TEST_F(downforceTest, TwiceTheSpeedPressesFourTimesAsHardAndRestGetsNone) {
    downforce* still = Slider("Still", 0, 0);
    downforce* slow = Slider("Slow", 10, 10);
    downforce* fast = Slider("Fast", 20, 20);
    downforce* off = Slider("Off", 20, 30);
    off->SetEnabled(false);  // as the breakable hazards switch it off for a while
    Go();
    Run(0.5);
    const float slowDown = slow->body->velocity().y, fastDown = fast->body->velocity().y;
    EXPECT_FLOAT_EQ(still->body->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(off->body->velocity().y, 0.0f);
    EXPECT_LT(slowDown, -0.01f) << "a negative factor presses down";
    EXPECT_NEAR(fastDown / slowDown, 4.0f, 0.02f);
    // Only the speed counts, not its direction along the track.
    EXPECT_NEAR(slow->body->velocity().x, 10.0f, 1e-3f);
}

TEST_F(downforceTest, TheMarkerFollowsTheVehicleOnlyWhileItIsOnTheTrack) {
    Trigger("Track", std::string(tags::track), {0, 0, 50}, {10, 2, 100});
    GameObject* marker = GameObject::Create("RespawnMarker");
    marker->transform().SetPosition({0, -99, 0});
    GameObject* vehicle = Mover("Vehicle", std::string(tags::Player), {0, 0, 5});
    auto* aids = vehicle->AddComponent<downforce>();
    aids->lastpostion = marker;

    RunUntilGameTime(0.9);
    EXPECT_TRUE(aids->checkisgrounded);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0, -99, 0)) << "nothing before the first second";
    RunUntilGameTime(1.05);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0, 5, 5));

    // Along the track, then off it at 14 s: the refresh at 16 s is skipped.
    RunUntilGameTime(10);
    MoveTo(vehicle, {1, 0, 40});
    RunUntilGameTime(14);
    MoveTo(vehicle, {30, -20, 40});
    EXPECT_FALSE(aids->checkisgrounded);
    RunUntilGameTime(16.1);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0, 5, 5));

    // Back on the track: the refresh at 31 s takes the new place.
    RunUntilGameTime(20);
    MoveTo(vehicle, {2, 0.5f, 70});
    RunUntilGameTime(30.9);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0, 5, 5));
    RunUntilGameTime(31.05);
    EXPECT_EQ(marker->transform().position(), glm::vec3(2, 5.5f, 70));
}

}  // namespace
}  // namespace rr::game::test
