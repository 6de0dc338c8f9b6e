// The driving guide of the first drives: the hidden buttons, the gas, brake and steering steps
// with their slow motion, the saved step it resumes from, and the control mode every drive starts in.
#include "game/controls/gameplayguide.h"

#include "engine/ui/Button.h"
#include "engine/vehicle/MobileControls.h"
#include "game/state/GameKeys.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

// Fixture for a HUD with four driving buttons, three hints and the guide that works them. The
// pointers below stay null until Build runs, so a test calls Build before anything else. Time
// moves only through Frame, GameSeconds and Press, which lets a test look just before and just
// after a deadline.
class gameplayguideTest : public AidsTest {
protected:
    /// The HUD's driving buttons and hints, and the guide over them; `saved` is "guideanimvalue1".
    void Build(int saved) {
        // A negative value leaves the key unwritten, so the guide meets a first drive and Saved()
        // gives its default of -1.
        if (saved >= 0) Prefs::Get().SetInt(keys::guideanimvalue1, saved);
        GameObject* canvas = Canvas("HUD");
        controls = canvas->AddComponent<MobileControls>();
        // Differs from kArrows on purpose, so a later kArrows shows that the guide set the mode.
        controls->controlMode = MobileControls::kSteeringWheel;  // chosen in an earlier drive
        const char* names[] = {"Gas", "Brake", "Left", "Right"};
        const glm::vec2 where[] = {{500, -250}, {300, -250}, {-550, -250}, {-400, -250}};
        for (int i = 0; i < 4; ++i) {
            buttons[i] = Element(names[i], canvas, where[i], {120, 120});
            buttons[i]->AddComponent<Button>();
        }
        // The guide's lists and references are filled in before the Frame() that ends Build, so
        // they are complete when that frame runs.
        guide = canvas->AddComponent<gameplayguide>();
        guide->buttonchange = controls;
        // Three hints serve four buttons: 0 is for the gas, 1 for the brake, and 2 covers both
        // steering buttons. The expectations rely on this order.
        for (int i = 0; i < 3; ++i) {
            hints[i] = GameObject::Create("Hint" + std::to_string(i), canvas);
            hints[i]->SetActive(false);
            guide->Gameplayguides.push_back(hints[i]);
        }
        for (GameObject* b : buttons) guide->gameplaybuttons.push_back(b);
        ready = GameObject::Create("ReadyToGo", canvas);
        ready->SetActive(false);
        guide->textreadytogo = ready;
        Frame();
    }
    /// A finger on a driving button for a few frames.
    void Press(int i) {
        // Index 0 is the gas, 1 the brake, 2 left and 3 right. The position comes from the
        // laid-out rectangle, so the touch lands on the button wherever the canvas puts it.
        const glm::vec2 p = buttons[i]->GetComponent<RectTransform>()->screenRect().center();
        // The same finger number goes down and up, so the release ends this very touch. Two frames
        // pass while it is held and one after it lifts.
        Input::InjectTouchDown(7, p);
        Frame();
        Frame();
        Input::InjectTouchUp(7, p);
        Frame();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* b : buttons) out.push_back(b->activeSelf());
        return out;
    }
    std::vector<bool> HintsShown() const { return {hints[0]->activeSelf(), hints[1]->activeSelf(), hints[2]->activeSelf()}; }
    // The -1 default tells "nothing saved yet" apart from the saved steps 1 to 3.
    static int Saved() { return Prefs::Get().GetInt(keys::guideanimvalue1, -1); }

    MobileControls* controls = nullptr;
    gameplayguide* guide = nullptr;
    GameObject* buttons[4] = {};
    GameObject* hints[3] = {};
    GameObject* ready = nullptr;
};

TEST_F(gameplayguideTest, AFirstDriveGoesThroughGasBrakeAndSteering) {
    Build(-1);
    EXPECT_EQ(controls->controlMode, MobileControls::kArrows) << "every drive starts on the arrows";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    // 4.9 s and then 0.2 s more make 5.1 s, which puts the two checks on either side of the 5 s
    // limit.
    GameSeconds(4.9);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false})) << "no driving buttons for 5 s";
    GameSeconds(0.2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(HintsShown(), (std::vector<bool>{true, false, false}));

    Press(0);
    EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Saved(), 1);
    // The gas press only starts the wait for the next step; the slow motion comes with the brake's
    // hint.
    EXPECT_EQ(Time::Get().timeScale, 1);
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.3f) << "1 s after the gas the game slows for the brake";
    EXPECT_EQ(HintsShown(), (std::vector<bool>{false, true, false}));

    buttons[1]->SetActive(true);  // the brake comes back with its hint (in the HUD, by the hint itself)
    Press(1);
    EXPECT_EQ(Time::Get().timeScale, 1);
    EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Saved(), 2);
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.3f);
    EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, true}));

    // Called directly in place of a steering press; the key test below reaches the same step
    // through the left arrow.
    guide->enablerightleftanimfalse();
    EXPECT_EQ(Time::Get().timeScale, 1);
    EXPECT_EQ(Saved(), 3);
    EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(ready->activeSelf());
    // The ready text goes away by itself; 1.05 s is a little longer than it stays up.
    GameSeconds(1.05);
    EXPECT_FALSE(ready->activeSelf());
    // Steering again later brings nothing back.
    guide->enablerightleftanimfalse();
    EXPECT_FALSE(ready->activeSelf());
}

// A desktop player drives with the keys: each key counts as its button once the button's hint is
// up, never before it.
TEST_F(gameplayguideTest, KeysStandInForTheButtonsOnceTheirHintIsUp) {
    Build(-1);
    // One frame with the key down and one after its release, so no key is still held when the next
    // one is tried.
    auto hold = [&](SDL_Scancode k) {
        Input::InjectKey(k, true);
        Frame();
        Input::InjectKey(k, false);
        Frame();
    };
    hold(SDL_SCANCODE_UP);
    EXPECT_EQ(Saved(), -1) << "the gas key before its hint counts nothing";
    // Moves past the 5 s wait, after which the gas hint is up and a gas key counts.
    GameSeconds(5.1);
    hold(SDL_SCANCODE_W);
    EXPECT_EQ(Saved(), 1);
    hold(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Saved(), 1) << "the brake key before the brake's hint";
    GameSeconds(1.0);
    hold(SDL_SCANCODE_S);
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(Time::Get().timeScale, 1);
    GameSeconds(1.0);
    // An assertion that stops the test, because the left key below proves nothing unless the
    // steering hint is up.
    ASSERT_EQ(HintsShown(), (std::vector<bool>{false, false, true}));
    hold(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Saved(), 3);
    EXPECT_EQ(Time::Get().timeScale, 1);
    EXPECT_TRUE(ready->activeSelf());
}

TEST_F(gameplayguideTest, ALaterDriveGoesOnFromTheSavedStep) {
    struct Case {
        int saved;
        bool flag;  ///< the guide still runs
    };
    // Each saved step gets its own HUD. Step 1 still has the brake and steering ahead, step 2 only
    // the steering, and step 3 nothing, so there the guide's flag is off.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.saved);
        Build(c.saved);
        EXPECT_EQ(controls->controlMode, MobileControls::kArrows);
        EXPECT_EQ(guide->flag, c.flag);
        // Longer than the 5 s a first drive waits, so a hint that still ran on that timer would
        // have shown by now.
        GameSeconds(6);
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true})) << "the buttons are not hidden";
        EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, false})) << "no hint shows by itself";
        Press(0);
        GameSeconds(1.5);
        EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, false})) << "the gas step is behind";
        Press(1);
        GameSeconds(1.5);
        // Only a drive resumed at 1 still counts the brake: its press saves 2 and the steering
        // hint follows. From 2 or 3 the same press leaves the saved step as it was.
        const bool braked = c.saved == 1;
        EXPECT_EQ(HintsShown(), (std::vector<bool>{false, false, braked}));
        EXPECT_EQ(Saved(), braked ? 2 : c.saved);
        if (c.saved == 2) {
            guide->enablerightleftanimfalse();
            EXPECT_EQ(Saved(), 3) << "step 2 waits for the steering step's end";
        }
        // The next round builds a second HUD, so this one has to go first. The time scale is put
        // back because the round resumed at 1 ends with the steering hint up and the game slowed.
        World::Get().Clear();
        Time::Get().timeScale = 1;
    }
}

TEST_F(gameplayguideTest, ModeButtonsTakeZeroToThreeOnly) {
    Build(3);
    // The order matters, since each request starts from the mode the one before it left: 4 and -1
    // are refused and so keep the 2 set first.
    for (const auto [asked, after] : {std::pair{2, 2}, {4, 2}, {-1, 2}, {1, 1}, {3, 3}, {0, 0}}) {
        guide->gameObject()->SendMessage("OnControlChangeclick", asked);
        EXPECT_EQ(controls->controlMode, after) << "asked " << asked;
    }
}

}  // namespace
}  // namespace rr::game::test
