// The scripted world events: the body-changing gates, task 3's opening, the one-shot reactions
// and the movers and timers placed round the drive.
#include "engine/ai/PathFollower.h"
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameKeys.h"
#include "game/world/AnimationController.h"
#include "game/world/CarChanging.h"
#include "game/world/EventScript.h"
#include "game/world/GameObjectsForcFullyEnable.h"
#include "game/world/InitialObjectOfLev3.h"
#include "game/world/InstantiateBox.h"
#include "game/world/MoveScript.h"
#include "game/world/MyAnimationControl.h"
#include "game/world/PlanHandler.h"
#include "game/world/RotationScript.h"
#include "game/world/Runner.h"
#include "game/world/destroyAfter.h"
#include "game/world/rotateobj.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

using ScriptedEventsTest = WorldTest;

/// A vehicle (no body: it never drives here) with its own four wheel models, and the two kits
/// with theirs; CarChanging on a trigger the test moves a gate collider into.
struct Gates {
    CarChanging* gates = nullptr;
    VehicleController* car = nullptr;
    GameObject *chassis = nullptr, *body1 = nullptr, *body2 = nullptr;
    // First index: 0 the vehicle's own set, 1 and 2 the kits. Second index: front left, front
    // right, rear left, rear right. The constructor and turning() both rely on this order.
    GameObject* wheels[3][4] = {};

    explicit Gates(GameObject* trigger) {
        GameObject* carObj = GameObject::Create("Car");
        // Far below the trigger at the origin, so the vehicle itself cannot enter it; the gate
        // collider is what the tests move in.
        carObj->transform().SetPosition({0, -900, 0});
        car = carObj->AddComponent<VehicleController>();
        chassis = GameObject::Create("Chassis", carObj);
        body1 = GameObject::Create("Body1", carObj);
        body2 = GameObject::Create("Body2", carObj);
        // The vehicle starts on its own chassis, so shown() begins as "C" and turning() as 0.
        body1->SetActive(false);
        body2->SetActive(false);
        for (int b = 0; b < 3; ++b)
            for (int w = 0; w < 4; ++w) wheels[b][w] = GameObject::Create("W" + std::to_string(b) + std::to_string(w), carObj);
        car->FrontLeftWheelTransform = wheels[0][0];
        car->FrontRightWheelTransform = wheels[0][1];
        car->RearLeftWheelTransform = wheels[0][2];
        car->RearRightWheelTransform = wheels[0][3];
        gates = trigger->AddComponent<CarChanging>();
        gates->MainParent = car;
        gates->MainParentChasis = chassis;
        gates->ModelCar_1 = body1;
        gates->ModelCar_2 = body2;
        // The kit's wheel fields are separate members; these tables put them in the same order as
        // the wheels array so that one loop can fill both kits.
        Ref<GameObject>* one[] = {&gates->FL1, &gates->FR1, &gates->RL1, &gates->RR1};
        Ref<GameObject>* two[] = {&gates->FL2, &gates->FR2, &gates->RL2, &gates->RR2};
        for (int w = 0; w < 4; ++w) {
            *one[w] = wheels[1][w];
            *two[w] = wheels[2][w];
        }
    }
    /// Which wheel set the vehicle turns now (0 its own, 1 or 2 a kit's; -1 a mixture).
    int turning() const {
        // A set counts only when all four transforms belong to it, so a swap that stopped halfway
        // gives -1 instead of passing for a finished one.
        for (int b = 0; b < 3; ++b)
            if (car->FrontLeftWheelTransform.get() == wheels[b][0] && car->FrontRightWheelTransform.get() == wheels[b][1] &&
                car->RearLeftWheelTransform.get() == wheels[b][2] && car->RearRightWheelTransform.get() == wheels[b][3])
                return b;
        return -1;
    }
    /// "C12": which of chassis, body 1 and body 2 show.
    std::string shown() const {
        // The letters come in a fixed order, so a body left on beside the new one shows up as an
        // extra character, such as "C1" instead of "1".
        std::string s;
        if (chassis->activeSelf()) s += 'C';
        if (body1->activeSelf()) s += '1';
        if (body2->activeSelf()) s += '2';
        return s;
    }
};

TEST_F(ScriptedEventsTest, GatesChangeTheBodyASecondAfterTheOddOnesAndIgnoreAllAfterTheFourth) {
    // Count starts at 1 and goes up by one per gate, so it reads one more than the gates passed: 3
    // after two gates, 5 after four.
    Gates g(Trigger("Gates", "Untagged", {0, 0, 0}, glm::vec3(4)));
    GameObject* gate = Mover("GateCollider", std::string(tags::Collider));
    MoveTo(Mover("Crate", "Untagged"), {0, 0, 0});
    EXPECT_EQ(g.gates->Count, 1) << "an untagged entry is no gate";

    // gates 1 and 2 within a second: one change, to body 1, and the count still goes on
    MoveTo(gate, {0, 0, 0});
    const double gate1 = Now();
    // A gate counts on entry, so the collider is taken 20 m away, well outside the trigger, and
    // brought back to make the next one.
    MoveTo(gate, {0, 0, 20});
    MoveTo(gate, {0, 0, 0});
    EXPECT_EQ(g.gates->Count, 3);
    // The moves themselves take game time. If they used up the second before the change, the
    // checks below would say nothing about the delay, so the test stops here.
    ASSERT_LT(Now() - gate1, 0.9);
    EXPECT_EQ(g.shown(), "C");
    EXPECT_EQ(g.turning(), 0);
    // The change is timed from gate 1, not from the latest entry, and hides the old wheel set as
    // well as swapping the transforms the vehicle turns.
    RunUntilGameTime(gate1 + 1.05);
    EXPECT_EQ(g.shown(), "1");
    EXPECT_EQ(g.turning(), 1);
    for (GameObject* w : g.wheels[0]) EXPECT_FALSE(w->activeSelf());
    for (GameObject* w : g.wheels[1]) EXPECT_TRUE(w->activeSelf());
    // Gate 2 came less than a second after gate 1, so by now any change of its own would be long
    // done.
    RunUntilGameTime(gate1 + 3);
    EXPECT_EQ(g.shown(), "1") << "gate 2 changes nothing";

    MoveTo(gate, {0, 0, 20});
    MoveTo(gate, {0, 0, 0});
    const double gate3 = Now();
    // The same delay again, checked from both sides: still body 1 at 0.9 s, body 2 at 1.1 s.
    RunUntilGameTime(gate3 + 0.9);
    EXPECT_EQ(g.shown(), "1");
    RunUntilGameTime(gate3 + 1.1);
    EXPECT_EQ(g.shown(), "2");
    EXPECT_EQ(g.turning(), 2);
    for (GameObject* w : g.wheels[1]) EXPECT_FALSE(w->activeSelf());

    // The first of these three entries is gate 4, which raises Count from 4 to 5; the other two
    // must leave it there.
    for (int more = 0; more < 3; ++more) {
        MoveTo(gate, {0, 0, 20});
        MoveTo(gate, {0, 0, 0});
    }
    // Longer than the one-second delay, so a change started by one of these entries would have
    // shown.
    Run(1.5);
    EXPECT_EQ(g.gates->Count, 5) << "gate 4 counts, later ones are ignored";
    EXPECT_EQ(g.shown(), "2");
    EXPECT_EQ(g.turning(), 2);
}

TEST_F(ScriptedEventsTest, AVehicleWithoutItsWheelModelsKeepsThemAndTheGateStillCounts) {
    Gates g(Trigger("Gates", "Untagged", {0, 0, 0}, glm::vec3(4)));
    // One missing model out of four is enough to call off the swap. The front left wheel checked
    // below is one that was set, so nothing was exchanged piecemeal.
    g.car->RearRightWheelTransform = nullptr;
    GameObject* gate = Mover("GateCollider", std::string(tags::Collider));
    MoveTo(gate, {0, 0, 0});
    // The swap is tried after the delay, so the wait has to pass one second before the log line
    // can be there. The count went from 1 to 2 on entry all the same.
    Run(1.2);
    EXPECT_EQ(g.gates->Count, 2);
    EXPECT_EQ(g.car->FrontLeftWheelTransform.get(), g.wheels[0][0]) << "stops in DisableWheels";
    EXPECT_TRUE(Log::Contains("CarChanging on Gates: a wheel model of MainParent is not set"));
}

/// Task 3's opening object with a camera, a fight carrying the mover and two regular objects,
/// put into the world after "SelectedTask" is saved (its creation reads it).
struct Opening {
    InitialObjectOfLev3* opening = nullptr;
    GameObject *cam = nullptr, *fight = nullptr, *hud = nullptr, *map = nullptr;
    MoveScript* mover = nullptr;

    // The tree is built outside the world, so that its creation, when AddRoot puts it in, finds
    // the saved task and all its references. A test therefore sees the decision as soon as the
    // constructor returns.
    explicit Opening(int task) {
        Prefs::Get().SetInt(keys::SelectedTask, task);
        auto* root = new GameObject("Lev3Opening");
        root->SetActive(false);  // the scene file may leave it either way; creation decides
        cam = new GameObject("OpeningCamera");
        // The camera and the fight start off, so finding them on afterwards shows that the opening
        // switched them on.
        cam->SetActive(false);
        cam->SetParent(root, false);
        fight = new GameObject("Fight");
        fight->SetActive(false);
        fight->SetParent(root, false);
        // The mover is a child of the fight, so it can run only while the fight is active.
        auto* jeep = new GameObject("Jeep");
        jeep->SetParent(fight, false);
        mover = jeep->AddComponent<MoveScript>();
        hud = GameObject::Create("Speedometer");
        map = GameObject::Create("Minimap");
        opening = root->AddComponent<InitialObjectOfLev3>();
        opening->InitialCam = cam;
        opening->FightingObjects = fight;
        opening->ObjectsToHideFirst = {hud, map};
        opening->MoveScript = mover;
        // Switched on just before it enters the world, so an inactive root afterwards, as in task
        // 4, is the opening's own doing.
        root->SetActive(true);
        World::Get().AddRoot(root);
    }
};

TEST_F(ScriptedEventsTest, TaskThreesOpeningRunsTenSecondsWithTheMoverOffAtSix) {
    // At half speed the game clock needs twice the frames. The marks at 6 and 10 s are checked on
    // that clock, so the opening has to count game time, not real time.
    Time::Get().timeScale = 0.5f;  // the opening's end puts normal time back
    const double t0 = Now();
    Opening o(3);
    EXPECT_TRUE(o.opening->gameObject()->activeSelf());
    EXPECT_FALSE(o.hud->activeSelf());
    EXPECT_FALSE(o.map->activeSelf());
    EXPECT_TRUE(o.fight->activeSelf());
    EXPECT_TRUE(o.cam->activeSelf());
    RunUntilGameTime(t0 + 5.95);
    EXPECT_FALSE(o.mover->IsMove);
    RunUntilGameTime(t0 + 6.05);
    EXPECT_TRUE(o.mover->IsMove);
    // The position is taken just after the start. From 6.05 to 9.95 s is 3.9 s, which at 3 m per
    // second gives 11.7 m; the 0.3 m allowed covers a few frames.
    const glm::vec3 at6 = o.mover->transform().position();
    RunUntilGameTime(t0 + 9.95);
    EXPECT_FALSE(o.hud->activeSelf());
    EXPECT_NEAR(glm::length(o.mover->transform().position() - at6), 3.0f * 3.9f, 0.3f) << "3 m per game second";
    RunUntilGameTime(t0 + 10.05);
    EXPECT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_TRUE(o.hud->activeSelf());
    EXPECT_TRUE(o.map->activeSelf());
    EXPECT_FALSE(o.fight->activeSelf());
    EXPECT_FALSE(o.cam->activeSelf());
    EXPECT_FALSE(o.opening->gameObject()->activeSelf());
}

TEST_F(ScriptedEventsTest, InAnyOtherTaskTheOpeningIsOffFromCreationAndTouchesNothing) {
    const double t0 = Now();
    Opening o(4);
    EXPECT_FALSE(o.opening->gameObject()->activeSelf());
    EXPECT_TRUE(o.hud->activeSelf());
    EXPECT_FALSE(o.fight->activeSelf());
    // Past both the 6 s and the 10 s mark, to show that no timer was left running when creation
    // switched the opening off.
    RunUntilGameTime(t0 + 10.5);
    EXPECT_FALSE(o.mover->IsMove);
    EXPECT_TRUE(o.hud->activeSelf());
    EXPECT_FALSE(o.cam->activeSelf());
}

TEST_F(ScriptedEventsTest, ThePlayerArrivingStartsThePlanesPathAndTheShuttersAnimationOnce) {
    GameObject* plan = GameObject::Create("Plan");
    auto* path = plan->AddComponent<PathFollower>();
    // The path and the animator are attached but disabled; the trigger's work is to enable them.
    path->SetEnabled(false);
    Trigger("Runway", "Untagged", {0, 0, 0})->AddComponent<PlanHandler>()->Plan = plan;
    // Placed 30 m from the runway, so one mover can visit the two triggers separately.
    GameObject* shutter = Trigger("Shutter", "Untagged", {0, 0, 30});
    auto* anim = shutter->AddComponent<Animator>();
    anim->SetEnabled(false);
    shutter->AddComponent<MyAnimationControl>();

    // An untagged object goes through both triggers first, which shows that the Player tag, not
    // just any entry, starts them.
    GameObject* crate = Mover("Crate", "Untagged");
    MoveTo(crate, {0, 0, 0});
    MoveTo(crate, {0, 0, 30});
    EXPECT_FALSE(path->enabled());
    EXPECT_FALSE(anim->enabled());
    GameObject* player = Mover("Jeep", std::string(tags::Player));
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(path->enabled());
    MoveTo(player, {0, 0, 30});
    EXPECT_TRUE(anim->enabled());
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(path->enabled()) << "a later entry changes nothing";
}

TEST_F(ScriptedEventsTest, EventsShowTheFigureAndLateEnablesComeAtPointThree) {
    GameObject* porter = GameObject::Create("Porter");
    porter->SetActive(false);
    auto* event = GameObject::Create("Shed")->AddComponent<EventScript>();
    event->HumanBody = porter;
    // check() leaves the figure hidden; it takes the event message below to show it.
    event->check();
    EXPECT_FALSE(porter->activeSelf());
    // The handler is reached by its name as text, so this string and the method's name have to
    // stay the same.
    event->gameObject()->SendMessage(Name("EventOccure"));
    EXPECT_TRUE(porter->activeSelf());

    GameObject* jogger = GameObject::Create("Jogger");
    jogger->SetActive(false);
    // The start time is read before the component exists, so the marks at 0.25 and 0.35 s fall on
    // either side of the 0.3 s delay.
    const double t0 = Now();
    GameObject::Create("WakeUp")->AddComponent<GameObjectsForcFullyEnable>()->ObjectsToEnable = {jogger};
    RunUntilGameTime(t0 + 0.25);
    EXPECT_FALSE(jogger->activeSelf());
    RunUntilGameTime(t0 + 0.35);
    EXPECT_TRUE(jogger->activeSelf());
}

TEST_F(ScriptedEventsTest, TheChuteDropsACopyEveryFiveGameSecondsAndNoneWhilePaused) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({4, 6, -2});
    // A turn other than the default lets the test tell a copied rotation from an unset one.
    crate->transform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    crate->SetActive(false);
    auto* chute = GameObject::Create("Chute")->AddComponent<InstantiateBox>();
    chute->Box = crate;
    // Collects the root objects whose name begins with "Crate", leaving out the template itself.
    // Copies are matched by prefix because their names need not be exactly the template's.
    auto copies = [&] {
        std::vector<GameObject*> out;
        for (GameObject* o : World::Get().roots())
            if (o != crate && o->name().rfind("Crate", 0) == 0) out.push_back(o);
        return out;
    };
    Frame();
    const double t0 = Now();
    // The chute set its time during the frame before t0 was read, so the first drop is due one
    // frame short of t0 + 5.
    EXPECT_NEAR(chute->next_spawn_time, t0 + 5.0 - 1.0 / 60, 0.02);
    RunUntilGameTime(t0 + 4.9);
    EXPECT_TRUE(copies().empty());
    RunUntilGameTime(t0 + 5.1);
    ASSERT_EQ(copies().size(), 1u);
    // The template is inactive, so the chute has to switch the copy on.
    EXPECT_TRUE(copies()[0]->activeSelf());
    EXPECT_EQ(copies()[0]->transform().position(), glm::vec3(4, 6, -2));
    EXPECT_NEAR(glm::angle(copies()[0]->transform().rotation()), 0.5f, 1e-5f);
    // Twelve seconds would fit two more drops; with the game clock stopped none comes. The next
    // copy then arrives at 10 s of game time, as if the pause had not happened.
    Time::Get().timeScale = 0;
    Run(12);
    Time::Get().timeScale = 1;
    EXPECT_EQ(copies().size(), 1u);
    RunUntilGameTime(t0 + 10.1);
    EXPECT_EQ(copies().size(), 2u);
}

TEST_F(ScriptedEventsTest, WhilePausedOnlyTheShowWheelsTurn) {
    GameObject* wheel = GameObject::Create("Wheel");
    // The empty entry checks that a missing wheel is passed over.
    GameObject::Create("Show")->AddComponent<RotationScript>()->Wheels = {wheel, nullptr};
    auto* mover = GameObject::Create("Mover")->AddComponent<MoveScript>();
    mover->Move();
    auto* sign = GameObject::Create("Sign")->AddComponent<rotateobj>();
    sign->speed = 90;
    auto* timer = GameObject::Create("Timer")->AddComponent<destroyAfter>();
    Time::Get().timeScale = 0;
    Frame();
    const glm::quat turned = wheel->transform().rotation();
    // The angle is read as twice the arc cosine of w. For 200 degrees w is cos(100), about -0.17,
    // so the reading is 200 and not the shorter 160.
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 200.0f, 0.01f) << "one frame, 200 degrees about X";
    Run(1);
    EXPECT_NE(wheel->transform().rotation(), turned);
    EXPECT_EQ(mover->transform().position(), glm::vec3(0));
    EXPECT_EQ(sign->transform().rotation(), glm::quat(1, 0, 0, 0));
    // The timer adds up scaled time, so it has not moved after a full second of pause.
    EXPECT_EQ(timer->timer, 0.0f);
    Time::Get().timeScale = 1;
    Run(1);
    // One frame is 0.05 m for the mover and 1.5 degrees for the sign, so each tolerance allows
    // little more than a single frame of difference.
    EXPECT_NEAR(mover->transform().position().z, 3.0f, 0.06f);
    EXPECT_NEAR(glm::degrees(glm::angle(sign->transform().rotation())), 90.0f, 2.0f);
}

TEST_F(ScriptedEventsTest, DestroyAfterGoesInTheFrameItsTimeRunsOut) {
    auto* timer = GameObject::Create("Crate")->AddComponent<destroyAfter>();
    EXPECT_EQ(timer->destroyTime, 5.0f);
    auto* quick = GameObject::Create("Spark")->AddComponent<destroyAfter>();
    // Changed before the first frame; the other timer keeps the default of 5, so the two run out
    // separately.
    quick->destroyTime = 0.5f;
    const double t0 = Now();
    RunUntilGameTime(t0 + 0.45);
    EXPECT_NE(GameObject::Find("Spark"), nullptr);
    // 0.02 s past the limit is just over one frame of 1/60 s, so the object must go in the very
    // frame that reaches it.
    RunUntilGameTime(t0 + 0.52);
    EXPECT_EQ(GameObject::Find("Spark"), nullptr);
    RunUntilGameTime(t0 + 4.95);
    // Still there at 4.95 s; from here single frames are run until it is gone, and the time then
    // may differ from 5 s by at most one and a half frames.
    ASSERT_NE(GameObject::Find("Crate"), nullptr);
    while (GameObject::Find("Crate")) Frame();
    EXPECT_NEAR(Now() - t0, 5.0, 1.5 / 60);
}

TEST_F(ScriptedEventsTest, TheRunnerSpeedsUpToAMetreAFrameAndTheReversedAnimatorIsSet) {
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    EXPECT_EQ(runner->speed, 0.01f);
    Frame();
    // The speed is raised by the frame time before the move, and the move is the speed itself, not
    // speed times frame time: 0.01 + 0.0167 gives about 0.0267 m in the first frame.
    EXPECT_NEAR(runner->transform().position().z, 0.01f + 1.0f / 60, 1e-4f);
    Run(1.1);
    EXPECT_GE(runner->speed, 1.0f);
    // The speed grows by 1/60 a frame and stops at the first value of 1 or more. It can therefore
    // overshoot by less than one step: from 0.01, sixty frames bring it to about 1.01.
    EXPECT_LT(runner->speed, 1.0f + 1.0f / 60 + 1e-4f);
    // Pace and position are both read after the speed has levelled off, so the next frame must
    // move the runner by exactly this speed.
    const float pace = runner->speed;
    const float z = runner->transform().position().z;
    Frame();
    EXPECT_NEAR(runner->transform().position().z - z, pace, 1e-4f) << "a steady distance a frame from there";

    GameObject* sign = GameObject::Create("Sign");
    auto* anim = sign->AddComponent<Animator>();
    // The controller and the Animator share an object, and the first frame sets the Animator's
    // "Direction" to -1.
    sign->AddComponent<AnimationController>();
    Frame();
    EXPECT_EQ(anim->GetFloat("Direction"), -1.0f);
}

}  // namespace
}  // namespace rr::game::test
