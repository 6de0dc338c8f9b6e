#include "game/gameplay/Timer.h"

#include <gtest/gtest.h>

#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

struct FormatCase {
    float time;
    bool threeFields;
    const char* shown;
};

TEST(TimerFormat, ReadsSixtiethsAsAClockDuration) {
    const FormatCase cases[] = {
        {270, true, "00:04:30"},    // 4.5 s left: minutes, seconds, sixtieths
        {5400, false, "01:30"},     // 90 s left: minutes, seconds
        {1800, false, "00:30"},
        {0, true, "00:00:00"},
        {59.9f, true, "00:00:59"},  // parts of a sixtieth are cut, not rounded up
        {-3, false, "00:00"},       // no time left never reads as less than none
        {-6, true, "00:00:00"},
        {86400, false, "00:00"},    // 24 minutes wrap to 0 in the display
        {90061, true, "01:01:01"},  // 25 min 1 s and 1/60 wraps the same way
    };
    for (const auto& c : cases)
        EXPECT_EQ(Timer::Format(c.time, c.threeFields), c.shown) << c.time << (c.threeFields ? " (3)" : " (2)");
}

class TimerTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        probe = Controller();
        GameObject* holder = GameObject::Create("Countdown");
        hurry = GameObject::Create("Hurry");
        timer = holder->AddComponent<Timer>();
        timer->TimerText = Label("TimerText");
        timer->gController = controllerObject;
        timer->HurryText = hurry;
        Frame();  // first frame: stopped, hurry label held back
    }
    /// Game seconds from the first frame until the hold on the hurry label is over.
    void PastHurryHold() { Run(5.0); }

    TargetsProbe* probe = nullptr;
    Timer* timer = nullptr;
    GameObject* hurry = nullptr;
};

TEST_F(TimerTest, CountsDownAndSendsTimesUpOnceAtZero) {
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isRunning);
    const double start = Now();
    timer->StartTimer(1800);
    EXPECT_EQ(timer->TimerText->text(), "00:30");  // shown at once, not a frame later
    Run(10.0);
    EXPECT_NEAR(timer->CurrentTime, 1200, 7);
    EXPECT_EQ(timer->TimerText->text(), "00:20");
    EXPECT_NEAR(timer->CurrentTimeSeconds, timer->CurrentTime / 60, 1e-4);
    Run(21.0);
    // 1800 / 7 rounds up to 258 ticks of 7/60 s: the clock runs out at 30.1 s.
    ASSERT_EQ(probe->count("TimesUp"), 1);
    EXPECT_NEAR(probe->timeOf("TimesUp") - start, 258 * 7 / 60.0, 1.5 / 60);
    // The last tick would overshoot by 6; the clock stops at zero instead.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 0);
    EXPECT_EQ(timer->TimerText->text(), "00:00");
    timer->isCheckPointFormat = true;
    Frame();
    EXPECT_EQ(timer->TimerText->text(), "00:00:00");
    EXPECT_EQ(timer->formatedTime, "00:00:00");

    // Timed out but still counted as running: resuming does nothing until it is stopped.
    EXPECT_TRUE(timer->isRunning);
    timer->ResumeTimer();
    Run(1.0);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 0);
    EXPECT_EQ(probe->count("TimesUp"), 1);
}

TEST_F(TimerTest, StartAtZeroTimesOutOnTheFirstTick) {
    const double start = Now();
    timer->StartTimer(0);
    Run(0.5);
    ASSERT_EQ(probe->count("TimesUp"), 1);
    EXPECT_NEAR(probe->timeOf("TimesUp") - start, 7 / 60.0, 1.5 / 60);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 0);
}

TEST_F(TimerTest, StopPauseResumeAndReset) {
    timer->MaxTime = 3600;
    timer->StartTimer(1800);
    Run(1.0);
    timer->StopTimer();
    const float stopped = timer->CurrentTime;
    Run(2.0);
    EXPECT_FLOAT_EQ(timer->CurrentTime, stopped);
    timer->ResumeTimer();
    timer->ResumeTimer();  // already running: still one tick
    Run(1.0);
    EXPECT_NEAR(timer->CurrentTime, stopped - 60, 7);
    timer->PauseTimer();
    EXPECT_FALSE(timer->isRunning);
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->CurrentTime, 3600);
    Run(1.0);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 3600);  // reset does not start the clock
    EXPECT_EQ(timer->TimerText->text(), "01:00");  // the label follows even while stopped
}

TEST_F(TimerTest, TwoStartsInARowLeaveOneTick) {
    timer->StartTimer(1800);
    timer->StartTimer(1800);
    Run(1.0);
    // 60 frames hold 8 ticks of 7/60 s; a second tick schedule would have taken twice that.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 1800 - 8 * 7);
}

TEST_F(TimerTest, RunsOnGameTimeUnderEveryTimeScale) {
    struct Case {
        float scale;
        float dropAfterThreeRealSeconds;  // whole ticks of 7 that fit into the game time
    };
    const Case cases[] = {{1.0f, 25 * 7}, {0.2f, 5 * 7}, {0.0001f, 0}, {0.000001f, 0}, {0.0f, 0}};
    for (const auto& c : cases) {
        Time::Get().timeScale = 1;
        timer->StartTimer(1800);
        Time::Get().timeScale = c.scale;
        Run(3.0);
        EXPECT_FLOAT_EQ(1800 - timer->CurrentTime, c.dropAfterThreeRealSeconds) << "time scale " << c.scale;
    }
}

TEST_F(TimerTest, NoHurryLabelInTheFirstFiveSeconds) {
    timer->StartTimer(690);  // inside the window, but held back
    Run(1.0);
    EXPECT_FALSE(hurry->activeSelf());
}

TEST_F(TimerTest, HurryLabelShowsOnceForFiveSecondsInTheWindow) {
    PastHurryHold();
    timer->StartTimer(720);
    Run(0.2);
    EXPECT_FALSE(hurry->activeSelf());  // 713, 706: not yet
    Run(0.3);
    EXPECT_TRUE(hurry->activeSelf());   // 699 and below
    const double shownAt = Now();
    while (hurry->activeSelf() && Now() - shownAt < 10) Frame();
    EXPECT_NEAR(Now() - shownAt, 5.0, 0.25);
    Run(6.0);
    EXPECT_FALSE(hurry->activeSelf());  // below the window now: never again
}

TEST_F(TimerTest, RestartAboveTheWindowHidesTheLabelAndIntoItShowsItAgain) {
    PastHurryHold();
    timer->StartTimer(680);
    Frame();
    ASSERT_TRUE(hurry->activeSelf());
    timer->StartTimer(1800);  // a new leg: the label goes at once
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isHurry);
    timer->StartTimer(680);
    Frame();
    EXPECT_TRUE(hurry->activeSelf());
}

TEST_F(TimerTest, StartedBelowTheWindowNeverHurries) {
    PastHurryHold();
    timer->StartTimer(640);
    for (int i = 0; i < 12 * 60; ++i) {
        Frame();
        ASSERT_FALSE(hurry->activeSelf()) << "at " << timer->CurrentTime;
    }
    EXPECT_EQ(probe->count("TimesUp"), 1);
}

TEST_F(TimerTest, StartTimerArrivesAsANamedMessageWithANumber) {
    ASSERT_TRUE(timer->gameObject()->SendMessage(messages::StartTimer, Value(1800.0f)));
    EXPECT_TRUE(timer->isRunning);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 1800);
    ASSERT_TRUE(timer->gameObject()->SendMessage(messages::StartTimer, Value(900)));  // an int converts
    EXPECT_FLOAT_EQ(timer->CurrentTime, 900);
}

}  // namespace
}  // namespace rr::game::test
