// A press set from code lasts until code lets go, or until a finger on the control next lifts.
#include "tests/engine/ui/UiFixture.h"

namespace rr::test {
namespace {

class SelectableTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = MakeButton("Nitro", MakeCanvas()->gameObject(), {0, 0}, {100, 100});
        Frames(1);
    }
    Button* button = nullptr;
};

TEST_F(SelectableTest, APressFromCodeEndsWhenAFingerNextLiftsOffTheControl) {
    button->SetPressed(true);
    Frames(10);
    EXPECT_TRUE(button->pressed());
    // A finger elsewhere changes nothing.
    Tap(At({400, 200}), 2);
    EXPECT_TRUE(button->pressed());
    // A finger on it: held while down, and its lift lets go of both holds.
    Input::InjectTouchDown(1, At({0, 0}));
    Frames(1);
    EXPECT_TRUE(button->pressed());
    Input::InjectTouchUp(1, At({0, 0}));
    Frames(1);
    EXPECT_FALSE(button->pressed());

    // Pressed from code while a finger already rests on it (one that came down while the
    // button took no taps): that finger's lift ends it too.
    button->interactable = false;
    Input::InjectTouchDown(3, At({0, 0}));
    Frames(1);
    button->interactable = true;
    button->SetPressed(true);
    Frames(3);
    EXPECT_TRUE(button->pressed());
    Input::InjectTouchUp(3, At({0, 0}));
    Frames(1);
    EXPECT_FALSE(button->pressed());

    // Code can still let go by itself.
    button->SetPressed(true);
    button->SetPressed(false);
    EXPECT_FALSE(button->pressed());
}

}  // namespace
}  // namespace rr::test
