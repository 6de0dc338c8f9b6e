/*
 * Checks how a map target is marked: by its own icon when the player's vehicle is near, and by a
 * pointer set 250 m along the way when it is far. The fixture keeps the target hidden until a test
 * shows it, so the template reference and the position are in place before the target first runs.
 * Showing it makes one copy of the template, which later tests follow through hiding, showing and
 * destroying the target. The last test checks the distance step by itself, without a scene.
 */
#include "game/map/MapPoint.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/SpriteRenderer.h"
#include "game/map/MidPoint.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

constexpr glm::vec3 kFrom{10, 0, -5};   // where the player's vehicle stands
// Of length 1 (0.36 + 0.64 = 1), so multiplying it by metres gives a point exactly that far away.
constexpr glm::vec3 kWay{0.6f, 0, 0.8f};  // the way to the target

// A player's vehicle, a target not yet shown with its icon on a child, and a pointer template
// waiting hidden.
class MapPointTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        player = GameObject::Create("Vehicle");
        player->SetTag("Player");
        player->transform().SetPosition(kFrom);
        templ = GameObject::Create("Pointer");
        templ->AddComponent<SpriteRenderer>();
        templ->AddComponent<MidPoint>();
        // The copy has to be switched on by the target, since its template is inactive and must
        // remain so.
        templ->SetActive(false);
        target = GameObject::Create("Target");
        target->SetActive(false);
        icon = GameObject::Create("Icon", target)->AddComponent<SpriteRenderer>();
        point = target->AddComponent<MapPoint>();
        point->MapPointMidPoint = templ;
    }
    /// Shows the target `away` metres from the vehicle and runs a few frames.
    void ShowAt(float away) {
        target->transform().SetPosition(kFrom + kWay * away);
        target->SetActive(true);
        Run(0.1);
        ASSERT_NE(pointer(), nullptr);
    }
    // Null until the target has run with a template set, so tests call ShowAt before using it or
    // arrow().
    GameObject* pointer() const { return point->MapPointMidPointInstance.get(); }
    SpriteRenderer* arrow() const { return pointer()->GetComponent<SpriteRenderer>(); }

    GameObject* player = nullptr;
    GameObject* templ = nullptr;
    GameObject* target = nullptr;
    SpriteRenderer* icon = nullptr;
    MapPoint* point = nullptr;
};

TEST_F(MapPointTest, WithinTheDistanceTheTargetsIconShowsBeyondItThePointerAtTheEdge) {
    struct Case {
        float away;
        bool pointerShows;
        float pointerAway;  ///< along the way, before the 15 m raise (always Distance, shown or not)
    };
    // The limit itself counts as far: 249 shows the icon, 250 the pointer. One target goes through
    // the cases in turn, so the step from 900 to 0 also checks that the marks swap back. At 0
    // there is no direction to go, and the pointer stays over the vehicle.
    for (const Case c : {Case{249, false, 250}, Case{250, true, 250}, Case{900, true, 250}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.away);
        ShowAt(c.away);
        EXPECT_EQ(arrow()->enabled(), c.pointerShows);
        EXPECT_EQ(icon->enabled(), !c.pointerShows);
        // For 900 m the pointer stops at 250: x = 10 + 0.6 * 250 = 160, z = -5 + 0.8 * 250 = 195,
        // and y is raised to 15.
        const glm::vec3 want = kFrom + kWay * c.pointerAway + glm::vec3(0, 15, 0);
        EXPECT_LT(glm::distance(pointer()->transform().position(), want), 1e-3f);
        EXPECT_EQ(pointer()->GetComponent<MidPoint>()->MapPoint.get(), target);
        EXPECT_EQ(pointer()->GetComponent<MidPoint>()->Player.get(), player);
    }
    EXPECT_FALSE(templ->activeSelf()) << "the template itself stays hidden";
}

TEST_F(MapPointTest, AHiddenTargetTakesItsPointerWithIt) {
    ShowAt(400);
    EXPECT_TRUE(pointer()->activeInHierarchy());
    target->SetActive(false);
    // No frame runs between the switch and this check, so the pointer must follow at once and not
    // on a later update.
    EXPECT_FALSE(pointer()->activeInHierarchy());
    target->SetActive(true);
    EXPECT_TRUE(pointer()->activeInHierarchy());
    GameObject* first = pointer();
    target->SetActive(false);
    target->SetActive(true);
    Run(0.1);
    EXPECT_EQ(pointer(), first) << "one pointer per target, made once";
    GameObject::Destroy(target);
    Frame();
    EXPECT_FALSE(first->activeInHierarchy()) << "a target reached and removed leaves no pointer behind";
}

TEST_F(MapPointTest, WithoutATemplateNoPointerIsMade) {
    // Cleared while the target is still hidden, so its first run already finds no template.
    point->MapPointMidPoint = nullptr;
    target->SetActive(true);
    Run(0.1);
    EXPECT_EQ(pointer(), nullptr);
    EXPECT_TRUE(icon->enabled());
}

TEST_F(MapPointTest, ThePointerFindsTheVehicleDrivenNow) {
    // The first frame of the target comes before any vehicle is out; then the drive switches
    // vehicles.
    player->SetActive(false);
    // The distance is measured from the hidden vehicle's place. ShowAt also asserts that the
    // pointer is made with no active vehicle to find.
    ShowAt(300);
    GameObject* other = GameObject::Create("Other");
    other->SetTag("Player");
    other->transform().SetPosition(target->transform().position() - glm::vec3(0, 0, 100));
    Run(0.1);
    EXPECT_EQ(pointer()->GetComponent<MidPoint>()->Player.get(), other);
    EXPECT_TRUE(icon->enabled()) << "100 m from the vehicle now driven";
    EXPECT_FALSE(arrow()->enabled());
}

TEST(MidPointLerpByDistance, StepsAFixedDistanceTowardsB) {
    EXPECT_EQ(MidPoint::LerpByDistance({1, 2, 3}, {1, 2, 13}, 4), glm::vec3(1, 2, 7));
    // The step is not clamped to B: B is only 2 away, yet z still goes from 3 to 3 + 4 = 7.
    EXPECT_EQ(MidPoint::LerpByDistance({1, 2, 3}, {1, 2, 5}, 4), glm::vec3(1, 2, 7)) << "passes B";
    EXPECT_EQ(MidPoint::LerpByDistance({1, 2, 3}, {1, 2, 3}, 4), glm::vec3(1, 2, 3)) << "no direction";
}

}  // namespace
}  // namespace rr::game::test
