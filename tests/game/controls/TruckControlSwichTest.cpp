// The control-mode icon flips between the wheel and the arrows at each tap.
#include "game/controls/TruckControlSwich.h"

#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

TEST_F(AidsTest, TruckControlSwichFlipsItsIconAtEachTap) {
    GameObject* button = GameObject::Create("ModeButton");
    auto* swich = button->AddComponent<TruckControlSwich>();
    swich->switchBTN = button;
    GameObject* wheel = GameObject::Create("Wheel", button);
    GameObject* arrows = GameObject::Create("Arrows", button);
    // Sets the scene to agree with the initial isSteering of true: wheel hidden, arrows shown, the
    // same pairing the loop checks after each tap.
    wheel->SetActive(false);
    swich->steeringWheel = wheel;
    swich->arrowBTN = arrows;
    EXPECT_TRUE(swich->isSteering);
    // From true, the first tap gives false and shows the wheel, the second restores the start, and
    // the third shows that the flip repeats.
    for (bool steering : {false, true, false}) {
        // The handler is found by its name as a string, so renaming it would fail here at run
        // time, not when compiling.
        EXPECT_TRUE(button->SendMessage("changeController"));
        EXPECT_EQ(swich->isSteering, steering);
        EXPECT_EQ(wheel->activeSelf(), !steering);
        EXPECT_EQ(arrows->activeSelf(), steering);
    }
}

}  // namespace
}  // namespace rr::game::test
