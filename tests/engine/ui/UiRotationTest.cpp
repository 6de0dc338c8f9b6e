// Elements turned about z draw turned about their pivot, with everything below them; their
// laid-out rectangles (and so taps) stay as they were.
#include "tests/engine/ui/UiFixture.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotator.h"

namespace rr::test {
namespace {

using Corners = std::array<glm::vec2, 4>;

class UiRotationTest : public UiTest {
protected:
    static void Turn(GameObject* o, float zDegrees) { o->transform().SetLocalEulerAngles({0, 0, zDegrees}); }
    // The vertices of the image drawn `index`-th, in the order its quad wrote them:
    // top-left, top-right, bottom-right, bottom-left of its unturned rectangle.
    static Corners Drawn(const Canvas* c, size_t index = 0) {
        const auto& v = c->drawList().vertices;
        EXPECT_GE(v.size(), 4 * (index + 1));
        if (v.size() < 4 * (index + 1)) return {};
        return {v[4 * index].pos, v[4 * index + 1].pos, v[4 * index + 2].pos, v[4 * index + 3].pos};
    }
    static void ExpectCorners(const Corners& got, const Corners& want) {
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-2f) << "corner " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-2f) << "corner " << i;
        }
    }
};

TEST_F(UiRotationTest, AnImageTurnsAboutItsPivotCounterClockwiseForPositiveAngles) {
    // A 200x100 image at the screen centre; unturned it covers (540,310)-(740,410).
    struct Case {
        glm::vec2 pivot;
        glm::vec2 pos;  // of the pivot from the centre, keeping the unturned rect where it is
        float degrees;
        Corners want;
    } cases[] = {
        // A quarter turn left about the centre: the top-left corner goes to the bottom-left.
        {{0.5f, 0.5f}, {0, 0}, 90, {{{590, 460}, {590, 260}, {690, 260}, {690, 460}}}},
        {{0.5f, 0.5f}, {0, 0}, -90, {{{690, 260}, {690, 460}, {590, 460}, {590, 260}}}},
        {{0.5f, 0.5f}, {0, 0}, 180, {{{740, 410}, {540, 410}, {540, 310}, {740, 310}}}},
        // About the bottom-left corner (640-100, 360+50 on screen): it swings up and over to the left.
        {{0, 0}, {-100, -50}, 90, {{{440, 410}, {440, 210}, {540, 210}, {540, 410}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " at " << c.degrees);
        World::Get().Clear();
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = Element("Spinner", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, c.pos, {200, 100});
        auto* img = rt->gameObject()->AddComponent<Image>();
        Turn(rt->gameObject(), c.degrees);
        Frames(1);
        ExpectCorners(Drawn(canvas), c.want);
        // Layout and taps keep the unturned rectangle.
        EXPECT_FLOAT_EQ(img->screenRect().x, 540);
        EXPECT_FLOAT_EQ(img->screenRect().y, 310);
        EXPECT_FLOAT_EQ(img->screenRect().w, 200);
        EXPECT_FLOAT_EQ(img->screenRect().h, 100);
        EXPECT_NEAR(Area(canvas->drawList()), 200 * 100, 1);
    }
}

TEST_F(UiRotationTest, AChildTurnsAboutItsParentsPivotAfterItsOwnTurn) {
    // A 400x400 parent at the centre with a 100x100 image 100 units right of its centre:
    // unturned, the image covers (690,310)-(790,410).
    struct Case {
        const char* what;
        float parentDegrees, childDegrees;
        glm::vec3 parentScale;
        Corners want;
    } cases[] = {
        // The parent's quarter turn left carries the child round to above the centre.
        {"parent only", 90, 0, {1, 1, 1}, {{{590, 310}, {590, 210}, {690, 210}, {690, 310}}}},
        // Its own quarter turn first (about its own centre), then the parent's.
        {"both", 90, 90, {1, 1, 1}, {{{690, 310}, {590, 310}, {590, 210}, {690, 210}}}},
        // Turns that cancel out leave a shift: the child's centre goes where the parent's turn takes it.
        {"turned back", 90, -90, {1, 1, 1}, {{{590, 210}, {690, 210}, {690, 310}, {590, 310}}}},
        // A mirrored parent puts the child left of the centre and shows its turn clockwise.
        {"mirrored parent", 0, 90, {-1, 1, 1}, {{{590, 310}, {590, 410}, {490, 410}, {490, 310}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        Canvas* canvas = MakeCanvas();
        RectTransform* parent = Element("Panel", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        {400, 400});
        RectTransform* child = Element("Star", parent->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0},
                                       {100, 100});
        child->gameObject()->AddComponent<Image>();
        Turn(parent->gameObject(), c.parentDegrees);
        parent->gameObject()->transform().SetLocalScale(c.parentScale);
        Turn(child->gameObject(), c.childDegrees);
        Frames(1);
        ExpectCorners(Drawn(canvas), c.want);
    }
}

TEST_F(UiRotationTest, NoZAngleLeavesEveryVertexAsItWas) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Element("Panel", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {20, -10},
                                    {400, 300});
    parent->gameObject()->AddComponent<Image>();
    RectTransform* child = Element("Star", parent->gameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {15, 5}, {-40, 20});
    child->gameObject()->AddComponent<Image>();
    Frames(1);
    const std::vector<UiVertex> before = canvas->drawList().vertices;
    ASSERT_EQ(before.size(), 8u);
    // Zero, and turns about x and y only (a 3D tilt the overlay does not show).
    for (glm::vec3 euler : {glm::vec3(0), glm::vec3(35, 0, 0), glm::vec3(0, 60, 0), glm::vec3(20, 40, 0)}) {
        parent->gameObject()->transform().SetLocalEulerAngles(euler);
        Frames(1);
        const auto& now = canvas->drawList().vertices;
        ASSERT_EQ(now.size(), before.size());
        for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].pos, before[i].pos) << "vertex " << i;
    }
}

TEST_F(UiRotationTest, ASpinnerTurnedEveryFrameDrawsEachFramesAngle) {
    // The loading spinner: its transform is turned a little every frame in game time.
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Spinner", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Rotator>()->degreesPerSecond = {0, 0, 90};
    Frames(30);
    const Corners half = Drawn(canvas);
    Frames(30);  // one second in all: a quarter turn left
    ExpectCorners(Drawn(canvas), {{{590, 460}, {590, 260}, {690, 260}, {690, 460}}});
    EXPECT_NE(half[0], Drawn(canvas)[0]);
}

}  // namespace
}  // namespace rr::test
