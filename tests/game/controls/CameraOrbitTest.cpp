// The orbit camera: a pitch read as 350 clamps to 80, a finger on a button freezes it, the zoom
// stops at its limits, and it stays put with no input.
#include "game/controls/CameraOrbit.h"

#include "engine/core/Euler.h"
#include "engine/ui/Button.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

class CameraOrbitTest : public AidsTest {
protected:
    void Build(glm::vec3 startEuler) {
        target = GameObject::Create("Target");
        cam = GameObject::Create("Camera");
        cam->transform().SetRotation(FromEulerDegrees(startEuler));
        orbit = cam->AddComponent<CameraOrbit>();
        orbit->target = target;
        Frame();
    }
    GameObject* target = nullptr;
    GameObject* cam = nullptr;
    CameraOrbit* orbit = nullptr;
};

TEST_F(CameraOrbitTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{350, 80}, Case{-10, -10}, Case{-370, -10}, Case{370, 10}, Case{-100, -80}, Case{45, 45}}) {
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.in, -80, 80), c.out) << c.in;
    }
}

TEST_F(CameraOrbitTest, ACameraPitchedTenDegreesUpEndsSteeplyDown) {
    Build({-10, 30, 0});
    EXPECT_NEAR(orbit->yDeg, 80, 1e-3f) << "350 clamps to the top limit, not to -10";
    EXPECT_NEAR(orbit->xDeg, 30, 1e-3f);
    // It sits on its sphere: 10 m back along its view, aiming 1.7 m above the target.
    const glm::vec3 aim = target->transform().position() + glm::vec3(0, 1.7f, 0);
    EXPECT_NEAR(glm::distance(cam->transform().position(), aim), 10, 1e-3f);
    const glm::vec3 forward = cam->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(forward.y, -0.95f) << "looking down from high above";
}

TEST_F(CameraOrbitTest, ATurnedRoundCameraStartsFromItsOwnViewAndSwingsBehindWhileDriving) {
    Build({10, 180, 0});  // the engine reads this back as (-170, 0, 180)
    EXPECT_NEAR(orbit->xDeg, 180, 1e-3f);
    EXPECT_NEAR(orbit->yDeg, 10, 1e-3f);
    target->transform().SetRotation(FromEulerDegrees({0, 90, 0}));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(orbit->xDeg, 180, 1e-3f) << "no input: the heading stays";
    Input::InjectKey(SDL_SCANCODE_UP, true);
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_NEAR(orbit->xDeg, 90, 1) << "driving, it swings round behind the target the short way";
}

TEST_F(CameraOrbitTest, DraggingTurnsItButNotWhenTheFingerIsOnAButton) {
    Build({20, 0, 0});
    GameObject* canvas = Canvas();
    Element("Button", canvas, {-500, 250}, {120, 120})->AddComponent<Button>();
    Frame();
    const float yaw = orbit->xDeg, pitch = orbit->yDeg;
    // A finger on open ground slides right: the camera turns.
    Input::InjectTouchDown(1, At({0, 0}));
    Frame();
    Input::InjectTouchMove(1, At({50, 0}));
    Frame();
    EXPECT_NEAR(orbit->xDeg, yaw + 50 * 0.1f * 200 * 0.02f, 1e-3f);
    EXPECT_NEAR(orbit->yDeg, pitch, 1e-3f);
    Input::InjectTouchUp(1, At({50, 0}));
    Frame();
    // The same slide starting on the button: nothing moves, even the target leaving.
    const glm::vec3 at = cam->transform().position();
    const float turned = orbit->xDeg;
    Input::InjectTouchDown(1, At({-500, 250}));
    Frame();
    target->transform().SetPosition({5, 0, 5});
    Input::InjectTouchMove(1, At({-450, 250}));
    Frame();
    EXPECT_EQ(orbit->xDeg, turned);
    EXPECT_EQ(cam->transform().position(), at);
    Input::InjectTouchUp(1, At({-450, 250}));
    Frame();
    // Let go and left alone: it follows the target but keeps its heading.
    Frame();
    EXPECT_EQ(orbit->xDeg, turned);
    EXPECT_NE(cam->transform().position(), at);
}

TEST_F(CameraOrbitTest, TheZoomStopsAtItsLimits) {
    Build({20, 0, 0});
    // One 0.1 s frame with the wheel at 1 asks for 1 x 0.1 x 40 x 10 = 40 m closer.
    Input::InjectScroll(10);
    World::Get().Frame(0.1f);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
    EXPECT_FLOAT_EQ(orbit->correctedDistance, 0.6f);
    EXPECT_GE(orbit->currentDistance, 0.6f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(orbit->currentDistance, 0.6f, 1e-3f);
    Input::InjectScroll(-100);
    World::Get().Frame(0.1f);
    for (int i = 0; i < 10; ++i) {
        Input::InjectScroll(-100);
        Frame();
    }
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 20);
}

TEST_F(CameraOrbitTest, APinchZoomsIn) {
    Build({20, 0, 0});
    Input::InjectTouchDown(1, At({-100, 0}));
    Input::InjectTouchDown(2, At({100, 0}));
    Frame();
    const float yaw = orbit->xDeg;
    Input::InjectTouchMove(1, At({-150, 0}));
    Input::InjectTouchMove(2, At({150, 0}));
    Frame();
    EXPECT_LT(orbit->desiredDistance, 10);
    EXPECT_EQ(orbit->xDeg, yaw) << "two fingers zoom; they do not turn it";
}

}  // namespace
}  // namespace rr::game::test
