// The autopilot driving a real vehicle on flat ground with nothing but the player's inputs: to a
// point off to the side and stopping there, slowing before a right-angle corner of its route,
// waiting while the vehicle is not under control, and planning afresh when the route changes.
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/vehicle/Autopilot.h"

namespace rr::test {
namespace {

class AutopilotTest : public VehicleTest {
protected:
    void TearDown() override {
        Autopilot::SetGuide(nullptr);
        VehicleTest::TearDown();
    }
};

GameObject* Point(const std::string& name, glm::vec3 at) {
    GameObject* p = GameObject::Create(name);
    p->transform().SetPosition(at);
    return p;
}

float FlatDistance(const VehicleController* v, glm::vec3 p) {
    const glm::vec3 d = v->transform().position() - p;
    return glm::length(glm::vec2(d.x, d.z));
}

TEST_F(AutopilotTest, ReachesATargetToTheSideAndStopsThere) {
    Box("Pad", {0, -0.5f, 0}, {400, 1, 400});
    VehicleController* v = Place(0);
    const float tuning[] = {v->maxspeed, v->engineTorque, v->tyreGrip, v->steerAngle};
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    const glm::vec3 side{60, 0, 25};  // well off the nose, to the right
    ap->target = Point("Target", side);
    float fastest = 0;
    int frames = 0;
    for (; frames < 60 * 30 && !(ap->arrived() && v->speed < 1); ++frames) {
        Frames(1);
        fastest = std::max(fastest, v->speed);
        if (frames > 0) ASSERT_TRUE(v->externallyDriven());
        ASSERT_GT(v->transform().up().y, 0.95f) << "tipped at frame " << frames;
    }
    EXPECT_TRUE(ap->arrived());
    EXPECT_LT(FlatDistance(v, side), ap->arriveRadius + 2);
    EXPECT_LT(v->speed, 1.0f);
    EXPECT_GT(fastest, 25.0f);
    EXPECT_LT(frames, 60 * 20);
    // Only the pedals and the wheel moved it: its tuning is as it was.
    EXPECT_EQ(v->maxspeed, tuning[0]);
    EXPECT_EQ(v->engineTorque, tuning[1]);
    EXPECT_EQ(v->tyreGrip, tuning[2]);
    EXPECT_EQ(v->steerAngle, tuning[3]);

    // Held at the target; switched off, the player's controls count again.
    Seconds(2);
    EXPECT_LT(FlatDistance(v, side), ap->arriveRadius + 2);
    ap->SetEnabled(false);
    EXPECT_FALSE(v->externallyDriven());
}

TEST_F(AutopilotTest, SlowsBeforeASharpCornerAndMakesIt) {
    Box("Pad", {0, -0.5f, 100}, {400, 1, 400});
    VehicleController* v = Place(0);
    GameObject* corner = Point("Corner", {0, 0, 160});
    GameObject* end = Point("End", {80, 0, 160});
    bool turned = false;
    Autopilot::SetGuide([&] {
        return turned ? std::vector<GameObject*>{end} : std::vector<GameObject*>{corner, end};
    });
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    float fastest = 0, atCorner = 0, closest = 1e9f;
    for (int f = 0; f < 60 * 40 && !ap->arrived(); ++f) {
        Frames(1);
        const float d = FlatDistance(v, corner->transform().position());
        if (!turned) {
            fastest = std::max(fastest, v->speed);
            closest = std::min(closest, d);
            // The corner counts as passed as a checkpoint would, a few metres off.
            if (d < 6) {
                turned = true;
                atCorner = v->speed;
            }
        }
        if (turned && FlatDistance(v, end->transform().position()) < 4) break;
        ASSERT_GT(v->transform().up().y, 0.9f) << "rolled at frame " << f;
    }
    ASSERT_TRUE(turned) << "never came within 6 m of the corner; closest " << closest;
    EXPECT_GT(fastest, 60.0f);
    EXPECT_LT(atCorner, 0.65f * fastest);
    EXPECT_LT(FlatDistance(v, end->transform().position()), 5.0f);
    EXPECT_EQ(ap->plans(), 2);  // the corner, then the end once the corner was passed
}

TEST_F(AutopilotTest, WaitsWhileTheVehicleIsNotUnderControl) {
    Ground();
    VehicleController* v = Place(0);
    v->canControl = false;
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 80});
    Seconds(2);
    EXPECT_LT(FlatDistance(v, {0, 0, 0}), 0.5f);
    v->canControl = true;  // GO
    Seconds(3);
    EXPECT_GT(v->speed, 20.0f);
}

}  // namespace
}  // namespace rr::test
