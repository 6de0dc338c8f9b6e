// The overlay fade: alpha from `from` to `to` over its duration in game time, onDone once at the
// end, and a fresh fade every time the object is switched on again.
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Fade.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FadeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        target = Recorded("Menu");
        World::Get().AddRoot(target);
        Calls().clear();
        GameObject* overlay = Element("BlackOut", MakeCanvas()->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                      {0, 0})->gameObject();
        overlay->SetActive(false);
        image = overlay->AddComponent<Image>();
        fade = overlay->AddComponent<Fade>();
        fade->from = 1;
        fade->to = 0;
        fade->duration = 0.5f;
        fade->onDone = {Call(target, "Ping")};
    }
    GameObject* target = nullptr;
    Image* image = nullptr;
    Fade* fade = nullptr;
};

TEST_F(FadeTest, FadesOverItsDurationThenCallsOnDoneOnce) {
    image->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.w, 1);
    Frames(15);  // 0.25 s
    EXPECT_NEAR(image->color.w, 0.5f, 0.02f);
    EXPECT_THAT(Heard(), IsEmpty());
    Frames(16);
    EXPECT_FLOAT_EQ(image->color.w, 0);
    Frames(30);
    EXPECT_THAT(Heard(), ElementsAre("Menu.Ping"));

    // Switched on again: a fresh fade from the start, and onDone once more.
    image->gameObject()->SetActive(false);
    image->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.w, 1);
    Frames(31);
    EXPECT_THAT(Heard(), ElementsAre("Menu.Ping", "Menu.Ping"));
}

TEST_F(FadeTest, StandsStillWhileGameTimeIsStoppedAndJumpsWithNoDuration) {
    Time::Get().timeScale = 0;
    image->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_FLOAT_EQ(image->color.w, 1);
    EXPECT_THAT(Heard(), IsEmpty());
    Time::Get().timeScale = 1;
    fade->duration = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(image->color.w, 0);
    EXPECT_THAT(Heard(), ElementsAre("Menu.Ping"));
}

}  // namespace
}  // namespace rr::test
