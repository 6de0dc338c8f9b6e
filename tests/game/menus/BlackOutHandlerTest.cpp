// The drive's black-out overlay slows the game to a tenth while the objective shows, except in a
// free drive; the plain overlay takes itself away.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/menus/BlackOutControll.h"
#include "game/menus/BlackOutHandler.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// The objective and the picture stand outside the overlay and start hidden, so a change in their
// own active state can only come from the handler's calls or from the test itself.
class BlackOutHandlerTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        overlay = GameObject::Create("BlackOut");
        handler = overlay->AddComponent<BlackOutHandler>();
        objective = GameObject::Create("Objective");
        objective->SetActive(false);
        picture = GameObject::Create("Picture");
        picture->SetActive(false);
        handler->Objective = objective;
        handler->Image = picture;
    }
    GameObject *overlay = nullptr, *objective = nullptr, *picture = nullptr;
    BlackOutHandler* handler = nullptr;
};

TEST_F(BlackOutHandlerTest, ObjectiveShowsAtATenthOfTheSpeedAndHidesAtFullSpeed) {
    handler->ShowO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.1f);
    EXPECT_TRUE(objective->activeSelf());
    handler->HideO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_FALSE(objective->activeSelf());
}

TEST_F(BlackOutHandlerTest, AFreeDriveKeepsItsSpeedAndHideStillRestoresFullSpeed) {
    Prefs::Get().SetInt(keys::FreeMode, 1);
    // A speed that is neither 0.1 nor 1, so it shows both that ShowO leaves the speed alone and
    // that HideO sets full speed instead of bringing back the earlier value.
    Time::Get().timeScale = 0.5f;
    handler->ShowO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.5f);
    EXPECT_FALSE(objective->activeSelf());
    // Switched on by hand, since ShowO did not do it; otherwise HideO leaving the panel alone
    // could not be seen.
    objective->SetActive(true);
    handler->HideO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_TRUE(objective->activeSelf()) << "a free drive leaves the panel alone";
}

TEST_F(BlackOutHandlerTest, EmptyReferencesAreSkipped) {
    handler->Objective = nullptr;
    handler->Image = nullptr;
    // The speed change must not depend on the objective being set, or a scene without one would
    // miss the slowdown or stay slow.
    handler->ShowO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.1f);
    handler->HideO();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    handler->ShowBOImge();
    // The picture still exists but the handler no longer refers to it, so it stays hidden.
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(BlackOutHandlerTest, TheScenesAnimationsReachEachOperationByName) {
    // Animations call by text, so renaming a method without its registered name would break them
    // unnoticed by the compiler. SendMessage returning true shows that a receiver was found.
    ASSERT_TRUE(overlay->SendMessage(Name("ShowBOImge")));
    EXPECT_TRUE(picture->activeSelf());
    ASSERT_TRUE(overlay->SendMessage(Name("ShowO")));
    ASSERT_TRUE(overlay->SendMessage(Name("HideO")));
    // Comes last because it switches off the overlay that receives these messages.
    ASSERT_TRUE(overlay->SendMessage(Name("HideBO")));
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(BlackOutHandlerTest, ThePlainOverlayHidesItself) {
    GameObject* plain = GameObject::Create("EnvBlackOut");
    plain->AddComponent<BlackOutControll>();
    ASSERT_TRUE(plain->SendMessage(Name("hide")));
    EXPECT_FALSE(plain->activeSelf());
}

}  // namespace
}  // namespace rr::game::test
