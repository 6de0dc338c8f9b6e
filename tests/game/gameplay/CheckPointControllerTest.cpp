/*
 * Drives a vehicle through a chain of checkpoints loaded from a scene file and checks the counter,
 * the clock, the panels and the events reported to a probe. Load has to come first in a test: it
 * stores the task, runs the frame that sets it up and collects the handles. Tests then move the
 * vehicle onto a checkpoint with DriveTo and step time past each delayed effect. Effects are
 * checked shortly before and after they are due, so changing a delay in the game means changing
 * the waits here.
 */
#include "game/gameplay/CheckPointController.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

// A checkpoint drive from its scene file: the real gameplay controller sets task 0 up (or task 3),
// with three checkpoints under the checkpoint root and the countdown as its first child.
class CheckPointControllerTest : public DriveTest {
protected:
    // The task is stored before the scene loads because the controller picks it up on its first
    // frame. A failed load returns from this helper only, leaving the pointers null.
    void Load(int task) {
        Prefs::Get().SetInt(keys::SelectedTask, task);
        Prefs::Get().SetInt(keys::Jungle, 3);  // keep the scene's own sky
        std::vector<std::string> errors;
        auto roots = LoadSceneFile(std::filesystem::path(RR_SOURCE_DIR) / "tests/game/fixtures/targets",
                                   "checkpoints.json", &errors);
        ASSERT_FALSE(roots.empty()) << (errors.empty() ? "" : errors.front());
        for (GameObject* r : roots) World::Get().AddRoot(r);
        Frame();
        probe = GameObject::Find(objects::GamePlayController)->GetComponent<TargetsProbe>();
        timer = GameObject::Find("CheckPointTarget/Countdown")->GetComponent<Timer>();
        vehicle = GameObject::Find("Vehicle");
        // CP1 and CP2 are inactive at this point, so they are looked up through Any, which ignores
        // the active state.
        for (int i = 0; i < 3; ++i) cp[i] = Any("CheckPointTarget/CheckPoints/CP" + std::to_string(i));
    }
    /// An object by path whether active or not, or nullptr once destroyed.
    static GameObject* Any(const std::string& path) {
        for (GameObject* r : World::Get().roots()) {
            // Splits off the root's name: "Canvas/TimerText" looks for root "Canvas", then its
            // child "TimerText". Without a slash, substr takes the whole path and the root itself
            // is returned.
            const auto slash = path.find('/');
            if (r->name() != path.substr(0, slash)) continue;
            return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    // Reads the object's own flag, not its parents', and a destroyed object counts as not shown.
    static bool Shown(const std::string& path) {
        GameObject* o = Any(path);
        return o && o->activeSelf();
    }
    static std::string Counter() { return Any("Canvas/CounterText")->GetComponent<Text>()->text(); }
    static glm::vec3 At(int i) { return {10.0f * i, 0, 0}; }

    TargetsProbe* probe = nullptr;
    Timer* timer = nullptr;
    GameObject* vehicle = nullptr;
    // Held as Ref because checkpoints are destroyed during a run; the handle then reads null,
    // which the tests check.
    Ref<GameObject> cp[3];
};

TEST_F(CheckPointControllerTest, ChainRunsInOrderAgainstTheClockAndTheLastWins) {
    Load(0);
    ASSERT_TRUE(cp[0] && cp[1] && cp[2]);
    EXPECT_TRUE(cp[0]->activeInHierarchy());
    EXPECT_FALSE(cp[1]->activeSelf());
    EXPECT_FALSE(cp[2]->activeSelf());
    EXPECT_TRUE(Shown("Canvas/CounterPanel"));
    EXPECT_EQ(Counter(), "0 / 3");
    EXPECT_FALSE(Shown("CheckPointTarget/CheckPoints/CP0/Tick"));

    // Two seconds after set-up the controller hands the task's 1800 to the countdown.
    Run(1.9);
    // The hand-over at 2 s is bracketed: not yet running at 1.9 s, running at 2.05 s.
    EXPECT_FALSE(timer->isRunning);
    Run(0.15);
    ASSERT_TRUE(timer->isRunning);
    EXPECT_NEAR(timer->CurrentTime, 1800, 7);
    EXPECT_EQ(Any("Canvas/TimerText")->GetComponent<Text>()->text(), Timer::Format(timer->CurrentTime, true));

    // Clock values after passing CP0 and CP1. The loop stops there because the last checkpoint
    // reveals no successor and is checked separately below.
    const float legTimes[] = {1200, 900};
    for (int i = 0; i < 2; ++i) {
        DriveTo(vehicle, At(i));
        EXPECT_TRUE(Shown("CheckPointTarget/CheckPoints/CP" + std::to_string(i) + "/Tick"));
        EXPECT_FALSE(cp[i]->GetComponent<Renderer>()->enabled()) << "the marker goes at once";
        EXPECT_FALSE(cp[i + 1]->activeSelf()) << "the next one waits 0.2 s";
        Run(0.25);
        EXPECT_TRUE(cp[i + 1]->activeSelf());
        EXPECT_EQ(Counter(), std::to_string(i + 1) + " / 3");
        EXPECT_NEAR(timer->CurrentTime, legTimes[i], 7) << "restarted with the next leg's time";
        // Brings the total to 0.5 s after the pass, beyond the 0.2 s wait and the further 0.2 s
        // before removal.
        Run(0.25);
        EXPECT_EQ(cp[i].get(), nullptr) << "removed 0.2 s after the reset";
    }
    EXPECT_EQ(probe->count("JeepGameCompleted"), 0);

    // The last one wins the task and restarts the clock with its own 0, which runs out a tick later.
    DriveTo(vehicle, At(2));
    Run(0.25);
    ASSERT_EQ(probe->count("JeepGameCompleted"), 1);
    EXPECT_EQ(Counter(), "3 / 3");
    Run(0.2);
    ASSERT_EQ(probe->count("TimesUp"), 1);
    // The gap must be 7 frames give or take 1.5, so between about 0.09 s and 0.14 s.
    EXPECT_NEAR(probe->timeOf("TimesUp") - probe->timeOf("JeepGameCompleted"), 7 / 60.0, 1.5 / 60);
    // Comparing the whole list also proves the order and that no other event was reported.
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"JeepGameCompleted", "TimesUp"}));
}

// A missing successor still counts the pass, restarts the clock and removes the checkpoint, but it
// is not taken for a win.
TEST_F(CheckPointControllerTest, AnEmptyNextReferenceEndsTheChainThere) {
    Load(0);
    cp[0]->GetComponent<CheckPointController>()->NextCheckPoint = nullptr;
    Run(2.1);
    DriveTo(vehicle, At(0));
    Run(0.5);
    EXPECT_EQ(cp[0].get(), nullptr);
    EXPECT_EQ(Counter(), "1 / 3");
    // The tolerance is wider than in the chain test because the clock is read half a second after
    // the pass, not a quarter.
    EXPECT_NEAR(timer->CurrentTime, 1200, 7 * 4);
    EXPECT_FALSE(cp[1]->activeSelf()) << "nothing more is revealed";
    EXPECT_EQ(probe->count("JeepGameCompleted"), 0);
}

TEST_F(CheckPointControllerTest, OnlyThePlayerPassesACheckpoint) {
    Load(0);
    GameObject* stranger = Vehicle("Stranger");
    stranger->SetTag("Untagged");
    DriveTo(stranger, At(0));
    // Longer than the 0.2 s reveal delay, so a wrongly accepted pass would show up in the counter
    // and in CP1.
    Run(0.5);
    EXPECT_EQ(Counter(), "0 / 3");
    EXPECT_TRUE(cp[0]->GetComponent<Renderer>()->enabled());
    EXPECT_FALSE(cp[1]->activeSelf());
}

TEST_F(CheckPointControllerTest, TaskThreeReleasesAPassengerInsteadOfCounting) {
    Load(3);
    Run(2.1);
    ASSERT_TRUE(timer->isRunning);
    DriveTo(vehicle, At(0));
    // Later waits are measured from this moment: the release screen gives way at about 2 s and the
    // paused screen comes at about 7 s, each checked 0.1 s to either side.
    const double passed = Now();
    // Arriving stops the clock: the festival that follows cannot run out of time.
    EXPECT_FALSE(timer->isRunning);
    const float left = timer->CurrentTime;
    EXPECT_TRUE(Shown("Canvas/ReleaseScreen"));
    EXPECT_FALSE(cp[0]->GetComponent<Renderer>()->enabled());
    while (Now() - passed < 1.9) Frame();
    EXPECT_FALSE(Shown("Canvas/Janta"));
    Run(0.2);
    EXPECT_FALSE(Shown("Canvas/ReleaseScreen"));
    EXPECT_TRUE(Shown("Canvas/Janta"));
    while (Now() - passed < 6.9) Frame();
    EXPECT_FALSE(Shown("Canvas/PausedScreen"));
    Run(0.2);
    EXPECT_TRUE(Shown("Canvas/PausedScreen"));

    // Neither counted nor removed, nothing revealed, the clock still where it stopped.
    EXPECT_EQ(Counter(), "0 / 3");
    // In a counting task it would have been gone after 0.4 s; here it is still present after 7 s.
    EXPECT_NE(cp[0].get(), nullptr);
    EXPECT_FALSE(cp[1]->activeSelf());
    EXPECT_FLOAT_EQ(timer->CurrentTime, left);
    EXPECT_EQ(probe->count("JeepGameCompleted"), 0);
}

}  // namespace
}  // namespace rr::game::test
