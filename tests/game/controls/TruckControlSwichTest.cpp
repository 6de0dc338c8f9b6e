// The control-mode icon flips between the wheel and the arrows at each tap, and shows any mode
// chosen elsewhere.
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
    wheel->SetActive(false);
    swich->steeringWheel = wheel;
    swich->arrowBTN = arrows;
    EXPECT_TRUE(swich->isSteering);
    for (bool steering : {false, true, false}) {
        EXPECT_TRUE(button->SendMessage("changeController"));
        EXPECT_EQ(swich->isSteering, steering);
        EXPECT_EQ(wheel->activeSelf(), !steering);
        EXPECT_EQ(arrows->activeSelf(), steering);
    }
}

TEST_F(AidsTest, TruckControlSwichShowsTheModeChosenElsewhere) {
    GameObject* button = GameObject::Create("ModeButton");
    auto* swich = button->AddComponent<TruckControlSwich>();
    swich->switchBTN = button;
    GameObject* icons[] = {GameObject::Create("Arrows", button), GameObject::Create("Tilt", button),
                           GameObject::Create("Wheel", button), GameObject::Create("Joystick", button)};
    swich->arrowBTN = icons[0];
    swich->tiltIcon = icons[1];
    swich->steeringWheel = icons[2];
    swich->joystickIcon = icons[3];
    for (int mode : {1, 3, 2, 0, 3}) {
        EXPECT_TRUE(button->SendMessage("ShowMode", mode));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(icons[k]->activeSelf(), k == mode) << "mode " << mode << " icon " << k;
        EXPECT_EQ(swich->isSteering, mode == 0);
    }
    // a tap from the stick goes to the arrows and hides the stick's picture
    EXPECT_TRUE(button->SendMessage("changeController"));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(icons[k]->activeSelf(), k == 0);
    // a mode out of range changes nothing
    for (int bad : {-1, 4}) {
        swich->ShowMode(bad);
        EXPECT_TRUE(icons[0]->activeSelf());
        EXPECT_TRUE(swich->isSteering);
    }
}

}  // namespace
}  // namespace rr::game::test
