// Scheduled calls and routines, which all count game time.
#include <memory>

#include "tests/engine/core/CoreFixture.h"

namespace rr::test {
namespace {

using Timing = CoreTest;
using ::testing::ElementsAre;

Quiet* MakeQuiet() {
    GameObject* go = GameObject::Create("Q");
    return go->AddComponent<Quiet>();
}

struct ScaleCase {
    float scale;
    int framesToFire;  // -1: must not fire within the frames run
};

TEST_F(Timing, ScheduledCallsCountGameTimeUnderEveryTimeScale) {
    // A 1 s call at 1/60 s frames: scale 0.2 needs 300 frames; 0.0001 and 0 never fire here.
    for (ScaleCase c : {ScaleCase{1.0f, 60}, ScaleCase{0.2f, 300}, ScaleCase{0.0001f, -1}, ScaleCase{0.0f, -1}}) {
        SCOPED_TRACE(c.scale);
        TearDown();
        ResetEngine();
        SetUp();
        Time::Get().timeScale = c.scale;
        Quiet* q = MakeQuiet();
        q->Invoke("Hit", 1.0f);
        if (c.framesToFire < 0) {
            Frames(60 * 600);  // ten real minutes
            EXPECT_EQ(q->hits, 0);
            EXPECT_TRUE(q->IsInvoking("Hit"));
        } else {
            Frames(c.framesToFire - 2);
            EXPECT_EQ(q->hits, 0);
            Frames(4);
            EXPECT_EQ(q->hits, 1);
            Frames(c.framesToFire * 2);
            EXPECT_EQ(q->hits, 1);  // once means once
        }
    }
}

TEST_F(Timing, RepeatingCallKeepsItsPeriodAndStopsWhenCancelledBetweenPeriods) {
    Quiet* q = MakeQuiet();
    q->InvokeRepeating("Hit", 0.5f, 0.25f);
    Frames(29);
    EXPECT_EQ(q->hits, 0);
    Frames(2);  // 0.517 s
    EXPECT_EQ(q->hits, 1);
    Frames(60);  // 1.517 s: due at 0.5, 0.75, 1.0, 1.25, 1.5
    EXPECT_EQ(q->hits, 5);
    Frames(5);  // between periods
    q->CancelInvoke("Hit");
    EXPECT_FALSE(q->IsInvoking("Hit"));
    Frames(120);
    EXPECT_EQ(q->hits, 5);
    q->CancelInvoke("Hit");  // nothing pending: nothing happens
    q->CancelInvoke("NoSuchName");
}

TEST_F(Timing, ScheduledCallsGoOnWhileInactiveButNeverAfterDestruction) {
    Quiet* q = MakeQuiet();
    Ref<Quiet> ref(q);
    q->Invoke("Hit", 0.5f);
    q->gameObject()->SetActive(false);
    Frames(40);
    EXPECT_EQ(q->hits, 1);
    q->gameObject()->SetActive(true);
    q->InvokeRepeating("Hit", 0.1f, 0.1f);
    GameObject::Destroy(q->gameObject());
    Frames(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(World::Get().scheduler().pending(), 0u);
}

TEST_F(Timing, UnknownScheduledNameIsAnErrorNotASilentNoOp) {
    Quiet* q = MakeQuiet();
    q->Invoke("Hti", 1.0f);
    EXPECT_TRUE(Log::Contains("Quiet has no method Hti"));
    EXPECT_FALSE(q->IsInvoking("Hti"));
}

TEST_F(Timing, RoutinesWaitGameSecondsAndFrames) {
    GameObject* a = Recorded("A");
    World::Get().AddRoot(a);
    auto* r = a->GetComponent<Recorder>();
    Calls().clear();
    r->StartCoroutine("Count");  // runs to its first wait at once
    EXPECT_THAT(Only("Count"), ElementsAre("A.Count 0"));
    Time::Get().timeScale = 0.5f;
    Frames(115);  // 0.96 game seconds
    EXPECT_EQ(Only("Count").size(), 1u);
    Frames(10);
    EXPECT_EQ(Only("Count").size(), 2u);
    Time::Get().timeScale = 1;
    Frames(150);
    EXPECT_THAT(Only("Count"), ElementsAre("A.Count 0", "A.Count 1", "A.Count 2", "A.Count done"));
    EXPECT_EQ(World::Get().liveRoutines(), 0u);
}

TEST_F(Timing, RoutinesStopByNameAndWithTheirObject) {
    GameObject* a = Recorded("A");
    World::Get().AddRoot(a);
    auto* r = a->GetComponent<Recorder>();
    r->StartCoroutine("Count");
    r->StopCoroutine("Count");
    Frames(200);
    EXPECT_EQ(Only("Count").size(), 1u);

    Calls().clear();
    r->StartCoroutine("Count");
    a->SetActive(false);
    a->SetActive(true);  // coming back does not revive it
    Frames(200);
    EXPECT_EQ(Only("Count").size(), 1u);

    a->SetActive(false);
    Calls().clear();
    r->StartCoroutine("Count");  // cannot start on an inactive object
    EXPECT_TRUE(Only("Count").empty());
    EXPECT_TRUE(Log::Contains("is inactive"));
}

Routine WaitTwoFramesThenChild(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await NextFrame();
    log.push_back("parent after frame");
    co_await [](std::vector<std::string>& l) -> Routine {
        l.push_back("child start");
        co_await WaitForSecondsRealtime(0.1f);
        l.push_back("child end");
    }(log);
    log.push_back("parent end");
}

TEST_F(Timing, NestedRoutinesAndRealTimeWaits) {
    Quiet* q = MakeQuiet();
    std::vector<std::string> log;
    q->StartCoroutine("chain", WaitTwoFramesThenChild(log));
    EXPECT_THAT(log, ElementsAre("parent start"));
    Time::Get().timeScale = 0;  // real-time waits ignore the time scale
    Frames(1);
    EXPECT_THAT(log, ElementsAre("parent start", "parent after frame", "child start"));
    Frames(8);
    EXPECT_EQ(log.back(), "parent end");
}

// The condition is built outside the co_await, as the rule in Routine.h asks.
WaitUntil HeldAboveZero(const std::shared_ptr<int>& held) {
    return WaitUntil([held] { return *held > 0; });
}

Routine WaitOnCapture(std::shared_ptr<int> held) {
    co_await HeldAboveZero(held);
    WaitUntil again([held] { return *held > 1; });
    co_await std::move(again);
}

TEST_F(Timing, ARoutineStoppedWhileWaitingReleasesWhatItsConditionHeld) {
    Quiet* q = MakeQuiet();
    auto held = std::make_shared<int>(0);
    q->StartCoroutine("wait", WaitOnCapture(held));
    EXPECT_GT(held.use_count(), 1);
    Frames(2);
    *held = 1;  // past the first wait, into the named one
    Frames(2);
    q->StopCoroutine("wait");
    Frames(1);  // stopped routines are freed on the next routine pass
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace rr::test
