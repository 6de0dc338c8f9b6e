// The police hunting the player, and the player hunting the criminal, on real physics.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ai/CarAI.h"
#include "engine/ai/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/controls/WayPointControler.h"
#include "game/state/GameKeys.h"
#include "game/world/EnemyScript.h"
#include "game/world/PoliceCarNavMesh.h"
#include "game/world/PoliceFollowScript.h"
#include "game/world/PoliceSuccess.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Builds the two sides of a chase: a player's vehicle with an anchor child, and a police car that
// homes on it. Tests run real frames and physics steps, then read positions, agent flags and the
// messages the controller recorded. The criminal tests derive from this class to reuse the
// vehicle.
class PoliceTest : public TrackSideTest {
protected:
    /// The player's vehicle (a 1 m body tagged "Player", floating where it is put) with its
    /// anchor child.
    GameObject* Jeep(const glm::vec3& pos = glm::vec3(0, -500, 0)) {
        // The default place is 500 m down, which keeps the vehicle clear of everything at track
        // level until a test moves it. Gravity is off so that it stays where it is put.
        GameObject* jeep = GameObject::Create("Jeep");
        jeep->SetTag(std::string(tags::Player));
        jeep->transform().SetPosition(pos);
        jeep->AddComponent<BoxCollider>();
        jeep->AddComponent<Rigidbody>()->SetUseGravity(false);
        // This has to be the first child, because the chasers take GetChild(0) of the jeep as
        // their target.
        GameObject::Create("Anchor", jeep);
        return jeep;
    }
    /// A direct-homing police car at `pos` with its agent and a trigger reaching 4 m ahead (past
    /// the 4 m where it holds).
    PoliceCarNavMesh* Homer(GameObject* jeep, const glm::vec3& pos, float speed = 10) {
        GameObject* car = Trigger("Police", "Untagged", pos, {2, 2, 8});
        car->AddComponent<Rigidbody>()->SetKinematic(true);  // moved by its script, not by physics
        auto* chase = car->AddComponent<PoliceCarNavMesh>();
        chase->jeep = jeep;
        // The agent is wired by hand, before any frame runs, so the script has it from its first
        // update.
        chase->Agent = car->AddComponent<NavAgent>();
        chase->speed = speed;
        return chase;
    }
    static float Heading(const GameObject* o) { return o->transform().eulerAngles().y; }
};

TEST_F(PoliceTest, HomingCarWaitsHalfASecondThenChasesHoldsOrOnlyTurnsByDistance) {
    // The three distances fall on different sides of two limits. At 30 m the car drives; at 3.8 m
    // it is inside the 4 m hold and only turns; at 3.0 m its agent is stopped as well, so that
    // second limit lies between 3.0 and 3.8.
    struct Case {
        float start;    // metres from the player along +X
        bool drives;    // closes in after the first half second
        bool stopped;   // its agent was told to stop
    } cases[] = {{30, true, false}, {3.8f, false, false}, {3.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Each case gets a new world, so nothing from the last chase is left and the controller,
        // jeep and car must all be built again.
        World::Get().Clear();
        Controller();
        GameObject* jeep = Jeep({0, 0, 0});
        PoliceCarNavMesh* chase = Homer(jeep, {c.start, 0, 20});
        chase->transform().SetPosition({c.start, 0, 0});
        // Ends 0.05 s short of the wait. The target is still null at this point, so it is given
        // only once the wait is over.
        Run(0.45);  // the first half second: nothing moves, whatever the distance
        EXPECT_EQ(chase->transform().position(), glm::vec3(c.start, 0, 0));
        EXPECT_EQ(chase->target.get(), nullptr);
        Run(0.55);  // half a second of chasing
        EXPECT_EQ(chase->target.get(), jeep->GetChild(0));
        // The clock stands at 1.0 s, half of it spent chasing. At 10 m/s that is 5 m, so 30
        // becomes 25. The 0.2 tolerance is just over the 0.17 m covered in one frame.
        const float now = chase->transform().position().x;
        if (c.drives) EXPECT_NEAR(now, c.start - 10 * 0.5f, 0.2f);
        else EXPECT_FLOAT_EQ(now, c.start);
        EXPECT_EQ(chase->Agent->isStopped, c.stopped);
        // it always faces the player: forward along -X
        EXPECT_NEAR(glm::distance(chase->transform().forward(), glm::vec3(-1, 0, 0)), 0, 1e-3f);
    }
}

TEST_F(PoliceTest, HomingCarHoldsFourMetresShortAndSendsOneGameOverPerEntry) {
    TrackSideRecorder* controller = Controller();
    GameObject* jeep = Jeep({0, 0, 0});
    // From 40 m at 20 m/s the 4 m hold is reached after 36 / 20 = 1.8 s, or 2.3 s with the wait,
    // well inside the 4 s run.
    PoliceCarNavMesh* chase = Homer(jeep, {40, 0, 0}, 20);
    Run(4);
    // One frame at this speed covers 0.33 m, so the car may overshoot its holding distance by
    // about that much.
    EXPECT_NEAR(glm::distance(chase->transform().position(), glm::vec3(0)), 4.0f, 0.35f);
    // The trigger reaches 4 m ahead and the jeep's body half a metre towards it, so they overlap
    // at about 4.5 m, before the car holds at 4 m. A shorter trigger would leave the player
    // unreached.
    EXPECT_EQ(controller->names(), std::vector<std::string>{"GameOver"});  // reached: once
    Run(2);  // staying inside sends nothing more
    EXPECT_EQ(controller->names().size(), 1u);
    // The jump takes the player out of the trigger, so the next contact is a new entry. Closing
    // about 56 m at 20 m/s takes 2.8 s, within the 4.2 s that follow.
    MoveTo(jeep, {0, 0, 60});
    Run(0.2);  // the player got away for a moment: the car follows and catches it again
    Run(4);
    EXPECT_EQ(controller->names(), (std::vector<std::string>{"GameOver", "GameOver"}));
}

TEST_F(PoliceTest, AChaserWithoutItsTargetSaysWhichFieldAndTheDriveRunsOn) {
    TrackSideRecorder* controller = Controller();
    GameObject* jeep = Jeep({0, 0, 0});
    // Three cars run side by side: one with no jeep, one whose jeep has no child, and one wired
    // properly. The first two share a name with the third, so only the field named in a message
    // tells their reports apart.
    PoliceCarNavMesh* lost = Homer(nullptr, {30, 0, 0});
    PoliceCarNavMesh* hunter = Homer(jeep, {0, 0, 30});
    GameObject* empty = GameObject::Create("Childless");
    PoliceCarNavMesh* noAnchor = Homer(empty, {-30, 0, 0});
    GameObject::Create("Follow")->AddComponent<PoliceFollowScript>();  // its car AI not set
    // The follow script chases only while a reset point exists. With one on the map it gets as far
    // as needing its car AI, and the unset field is reported.
    GameObject::Create("Spot")->SetTag(std::string(tags::PoliceResetPoint));
    // Drops whatever was logged while building, so the messages checked below come from the run
    // itself.
    Log::Clear();
    Run(4);
    EXPECT_TRUE(Log::Contains("PoliceCarNavMesh on Police: jeep is not set"));
    EXPECT_TRUE(Log::Contains("PoliceCarNavMesh on Police: the first child of jeep is missing"));
    EXPECT_TRUE(Log::Contains("PoliceFollowScript on Follow: CarAiScript is not set"));
    // A car that lacks its target must not drift: both broken ones are still exactly where they
    // were placed.
    EXPECT_EQ(lost->transform().position(), glm::vec3(30, 0, 0));
    EXPECT_EQ(noAnchor->transform().position(), glm::vec3(-30, 0, 0));
    EXPECT_EQ(controller->names(), std::vector<std::string>{"GameOver"});  // the other car still caught up
    EXPECT_LT(glm::length(hunter->transform().position()), 4.5f);
}

TEST_F(PoliceTest, AiChaserFollowsTheAnchorOnlyWhileThereIsAResetPointAndResetPosKeepsItsHeading) {
    Controller();
    GameObject* jeep = Jeep({0, 0, 0});
    GameObject* police = GameObject::Create("PoliceCar");
    // The 30 degree heading is there for the end of the test, where a kept heading must differ
    // from one reset to zero.
    police->transform().SetPositionAndRotation({5, 0, 5}, glm::quat(glm::radians(glm::vec3(0, 30, 0))));
    auto* ai = police->AddComponent<CarAI>();
    ai->SetEnabled(false);  // no vehicle under it: only what it is told counts here
    auto* follow = GameObject::Create("Chase")->AddComponent<PoliceFollowScript>();
    follow->jeep = jeep;
    follow->CarAiScript = ai;
    follow->PoliceCar = police;
    Run(0.2);
    EXPECT_EQ(ai->target.get(), nullptr);  // no reset point on the map: no chase
    EXPECT_FALSE(ai->driving);
    GameObject* spot = GameObject::Create("Spot");
    // The tag is added while the game is running, so the script has to look for the reset point
    // again after its first frames.
    spot->SetTag(std::string(tags::PoliceResetPoint));
    spot->transform().SetPosition({50, 0, -10});
    Run(0.1);
    EXPECT_EQ(ai->target.get(), jeep->GetChild(0));
    EXPECT_TRUE(ai->driving);
    EXPECT_EQ(follow->PoliceCarResetPoint.get(), spot);
    ai->SetTarget(nullptr);
    Run(0.05);
    EXPECT_TRUE(ai->driving);  // given again every frame
    const float heading = Heading(police);
    // The spot was given a position but no rotation. Had its rotation been copied too, the car's
    // heading would drop from 30 degrees to 0.
    follow->ResetPos();
    EXPECT_EQ(police->transform().position(), glm::vec3(50, 0, -10));
    EXPECT_NEAR(Heading(police), heading, 1e-3f);
}

TEST_F(PoliceTest, PoliceBodyFailsTheRunOnACrashButNotOnATriggerOverlap) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        World::Get().Clear();
        TrackSideRecorder* controller = Controller();
        GameObject* block = GameObject::Create("Roadblock");
        auto* box = block->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 8});
        box->SetTrigger(trigger);
        block->AddComponent<PoliceSuccess>();
        GameObject* car = GameObject::Create("Car");
        car->SetTag(std::string(tags::Player));
        car->transform().SetPosition({-6, 0, 0});
        car->AddComponent<BoxCollider>();
        auto* body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        // The car's front starts at x = -5.5 and the block's face is at -1, so contact comes after
        // 4.5 m, about 0.56 s. In the trigger round the car has time to pass right through, and
        // still no message may be sent.
        body->SetVelocity({8, 0, 0});
        Run(2);
        EXPECT_EQ(controller->names().size(), trigger ? 0u : 1u);
    }
}

// Adds the thief's scene to the chase: he drifts along +Z towards a route end 30 m away, and
// either the player catches him first or the chase is lost there. The object pointers hold nothing
// usable until Build has run, so each test calls it before anything else.
class CriminalTest : public PoliceTest {
protected:
    void Build(int task) {
        // The task is stored before the thief is created, since his Lnum is taken from it. Task 5
        // is the one that keeps him on the map.
        Prefs::Get().SetInt(keys::SelectedTask, task);
        Controller();
        banner = GameObject::Create("Busted");
        banner->SetActive(false);
        camera = GameObject::Create(std::string(objects::MainCamera));
        route = GameObject::Create("ThiefRoute");
        criminal = GameObject::Create("Thief");
        criminal->SetTag(std::string(tags::Enemy));
        criminal->transform().SetPosition({0, 0, 0});
        criminal->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4});
        // A second, larger box used as a trigger around the solid one. It stands out 0.3 m at each
        // side and 0.5 m at front and back, so the player is noticed before the solid bodies
        // collide.
        auto* box = criminal->AddComponent<BoxCollider>();
        box->SetSize({2.4f, 2, 5});
        box->SetTrigger(true);
        auto* body = criminal->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        // With no gravity and no driver this velocity alone carries him to the route end, at 2 m
        // per game second.
        body->SetVelocity({0, 0, 2});
        arrest = GameObject::Create("Arrest", criminal);
        arrest->SetActive(false);
        thief = criminal->AddComponent<EnemyScript>();
        thief->BustedController = banner;
        thief->CriminalAnim = arrest;
        thief->wayPoints = route;
        end = Trigger("RouteEnd", "Untagged", {0, 0, 30}, {10, 4, 2});
        lost = GameObject::Create("TimesUp");
        lost->SetActive(false);
        auto* control = end->AddComponent<WayPointControler>();
        control->TimesUp = lost;
    }
    GameObject *banner, *camera, *route, *criminal, *arrest, *end, *lost;
    EnemyScript* thief;
};

TEST_F(CriminalTest, CatchingTheThiefBustsHimForASecondAndTheRouteEndNoLongerLoses) {
    Build(5);
    GameObject* jeep = Jeep();
    Run(0.5);
    EXPECT_TRUE(criminal->activeSelf());
    EXPECT_TRUE(route->activeSelf());
    EXPECT_EQ(thief->Lnum, 5);
    MoveTo(jeep, criminal->transform().position());
    const double caught = Now();
    EXPECT_TRUE(thief->CollisionFlage);
    // Being kinematic cancels the 2 m/s drift, which is why his position can be compared exactly a
    // second later.
    EXPECT_TRUE(criminal->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(arrest->activeSelf());
    const glm::vec3 held = criminal->transform().position();
    // The checks at 0.9 and 1.1 s bracket the one second that the banner stays up.
    RunUntilGameTime(caught + 0.9);
    EXPECT_TRUE(banner->activeSelf());
    RunUntilGameTime(caught + 1.1);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(criminal->transform().position(), held);  // physics no longer moves him
    // Dragged over the route end after the catch: the chase is not lost.
    criminal->transform().SetPosition({0, 0, 30});
    // Gives physics a few steps to report the overlap, so a banner that is still hidden means the
    // entry was ignored and not that it went unseen.
    Run(0.2);
    EXPECT_FALSE(lost->activeSelf());
}

TEST_F(CriminalTest, PauseHidesTheBannerAtOnceAndTheLaterHideFindsItHidden) {
    Build(5);
    GameObject* jeep = Jeep();
    Run(0.2);
    MoveTo(jeep, criminal->transform().position());
    ASSERT_TRUE(banner->activeSelf());
    thief->PausedClick();
    EXPECT_FALSE(banner->activeSelf());
    // Runs past the hide that was due one second after the catch. That late hide must leave an
    // already hidden banner alone and not bring it back.
    Run(1.5);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(CriminalTest, AnUncaughtThiefAtTheRouteEndLosesTheChaseAndOtherCarsDoNothing) {
    Build(5);
    GameObject* other = Mover("Van", "Untagged");
    Run(0.2);
    // The van is untagged and enters the same trigger the thief will, so only the kind of visitor
    // decides the outcome.
    MoveTo(other, {0, 0, 30});
    EXPECT_FALSE(lost->activeSelf());
    // The front of his solid box is 2 m ahead of his centre and the trigger's near face is at z =
    // 29. He meets it after 27 m, or 13.5 s, which leaves over 2 s to spare.
    Run(16);  // 2 m/s over 30 m
    EXPECT_TRUE(lost->activeSelf());
    EXPECT_FALSE(thief->CollisionFlage);
}

TEST_F(CriminalTest, InAnyOtherTaskTheThiefAndHisRouteAreGoneFromTheFirstFrame) {
    Build(4);
    // A single frame is allowed: thief and route must both be gone by the end of it, not after
    // some delay.
    Frame();
    EXPECT_FALSE(criminal->activeSelf());
    EXPECT_FALSE(route->activeSelf());
    EXPECT_EQ(thief->Lnum, 4);
}

}  // namespace
}  // namespace rr::game::test
