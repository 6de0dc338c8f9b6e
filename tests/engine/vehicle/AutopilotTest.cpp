// The autopilot driving a real vehicle on flat ground with nothing but the player's inputs: to a
// point off to the side and stopping there, slowing before a right-angle corner of its route
// and taking it, in the rickshaw and the longest truck, within what a fragile load holds,
// waiting while the vehicle is not under control, planning afresh when the route changes, and
// going round a wall by the roads of the scene's road graph (the nearest of several), joining
// them ahead of it rather than behind, and keeping clear of what its rays see in the way:
// passing a parked car, following slower traffic it has no room to pass, not taking a ramp for a
// wall, going round a trigger the game names as ending the run while it drives through any
// other, going by a bar that slides across its way, and taking no load loose on its own bed for
// something in its way.
#include "tests/engine/vehicle/VehicleFixture.h"

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/RoadGraph.h"

namespace rr::test {
namespace {

// A gate straight ahead and the next beyond it, the game counting the gate `countedPast` metres
// after the vehicle drove through it (a checkpoint opens the next after its own delay), or
// never (< 0). What the drive did past the gate.
struct GateDrive {
    float hardest = 0;        // the hardest steer while the gate was passed but not yet counted
    float farthestPast = 0;   // metres it went beyond the gate
    float backAtGate = 1e9f;  // how near it came to the gate again, once 8 m past it
    float fromNext = 0;       // metres from the next at the end
    int plans = 0;
};

class AutopilotTest : public VehicleTest {
protected:
    void TearDown() override {
        Autopilot::SetGuide(nullptr);
        Autopilot::SetKeepOff(nullptr);
        VehicleTest::TearDown();
    }
    // The closest the vehicle's middle came to `what`'s middle, flat, over `seconds` of driving,
    // with `each` run every frame first (traffic moving).
    template <class Each>
    float Closest(VehicleController* v, GameObject* what, float seconds, Each each) {
        float closest = 1e9f;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            each();
            Frames(1);
            const glm::vec3 d = v->transform().position() - what->transform().position();
            closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
        }
        return closest;
    }
    /// Drives through the gate of GateDrive, counted `countedPast` metres on (< 0: never).
    GateDrive DriveThroughGate(float countedPast);
};

GameObject* Point(const std::string& name, glm::vec3 at) {
    GameObject* p = GameObject::Create(name);
    p->transform().SetPosition(at);
    return p;
}

// A layer of the tests' own, for what rides on a vehicle without colliding with it.
constexpr int kRiderLayer = 9;

float FlatDistance(const VehicleController* v, glm::vec3 p) {
    const glm::vec3 d = v->transform().position() - p;
    return glm::length(glm::vec2(d.x, d.z));
}

TEST_F(AutopilotTest, ReachesATargetToTheSideAndStopsThere) {
    Box("Pad", {0, -0.5f, 0}, {400, 1, 400});
    VehicleController* v = Place(0);
    const float tuning[] = {v->maxspeed, v->engineTorque, v->tyreGrip, v->steerAngle};
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    const glm::vec3 side{60, 0, 25};  // well off the nose, to the right
    ap->target = Point("Target", side);
    float fastest = 0;
    int frames = 0;
    for (; frames < 60 * 30 && !(ap->arrived() && v->speed < 1); ++frames) {
        Frames(1);
        fastest = std::max(fastest, v->speed);
        if (frames > 0) ASSERT_TRUE(v->externallyDriven());
        ASSERT_GT(v->transform().up().y, 0.95f) << "tipped at frame " << frames;
    }
    EXPECT_TRUE(ap->arrived());
    EXPECT_LT(FlatDistance(v, side), ap->arriveRadius + 2);
    EXPECT_LT(v->speed, 1.0f);
    EXPECT_GT(fastest, 25.0f);
    EXPECT_LT(frames, 60 * 20);
    // Only the pedals and the wheel moved it: its tuning is as it was.
    EXPECT_EQ(v->maxspeed, tuning[0]);
    EXPECT_EQ(v->engineTorque, tuning[1]);
    EXPECT_EQ(v->tyreGrip, tuning[2]);
    EXPECT_EQ(v->steerAngle, tuning[3]);

    // Held at the target; switched off, the player's controls count again.
    Seconds(2);
    EXPECT_LT(FlatDistance(v, side), ap->arriveRadius + 2);
    ap->SetEnabled(false);
    EXPECT_FALSE(v->externallyDriven());
}

TEST_F(AutopilotTest, SlowsBeforeASharpCornerAndMakesIt) {
    Box("Pad", {0, -0.5f, 100}, {400, 1, 400});
    VehicleController* v = Place(0);
    GameObject* corner = Point("Corner", {0, 0, 160});
    GameObject* end = Point("End", {80, 0, 160});
    bool turned = false;
    Autopilot::SetGuide([&] {
        return turned ? std::vector<GameObject*>{end} : std::vector<GameObject*>{corner, end};
    });
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    float fastest = 0, atCorner = 0, closest = 1e9f;
    for (int f = 0; f < 60 * 40 && !ap->arrived(); ++f) {
        Frames(1);
        const float d = FlatDistance(v, corner->transform().position());
        if (!turned) {
            fastest = std::max(fastest, v->speed);
            closest = std::min(closest, d);
            // The corner counts as passed as a checkpoint would, a few metres off.
            if (d < 6) {
                turned = true;
                atCorner = v->speed;
            }
        }
        if (turned && FlatDistance(v, end->transform().position()) < 4) break;
        ASSERT_GT(v->transform().up().y, 0.9f) << "rolled at frame " << f;
    }
    ASSERT_TRUE(turned) << "never came within 6 m of the corner; closest " << closest;
    EXPECT_GT(fastest, 60.0f);
    EXPECT_LT(atCorner, 0.65f * fastest);
    EXPECT_LT(FlatDistance(v, end->transform().position()), 5.0f);
    EXPECT_EQ(ap->plans(), 2);  // the corner, then the end once the corner was passed
}

TEST_F(AutopilotTest, TakesARightAngleWithinWhatTheMostFragileLoadHolds) {
    // From a run-up into a right-angle corner, the rickshaw and the longest truck: the sideways
    // push of the bed on a load (its acceleration less gravity, felt over 50 ms as a load feels
    // it) stays under what rolling melons hold, 0.6 g.
    for (const int vehicle : {0, 4}) {
        Box("Pad", {0, -0.5f, 100}, {400, 1, 400});
        VehicleController* v = Place(vehicle);
        GameObject* corner = Point("Corner", {0, 0, 140});
        GameObject* end = Point("End", {120, 0, 140});
        bool turned = false;
        Autopilot::SetGuide([&] { return turned ? std::vector<GameObject*>{end} : std::vector<GameObject*>{corner, end}; });
        v->gameObject()->AddComponent<Autopilot>();
        Rigidbody* body = v->rigidbody();
        glm::vec3 last{0}, felt{0};
        float most = 0;
        const float dt = 1.0f / 60;
        for (int f = 0; f < 60 * 40 && FlatDistance(v, end->transform().position()) > 6; ++f) {
            Frames(1);
            if (!turned && FlatDistance(v, corner->transform().position()) < 6) turned = true;
            const glm::vec3 vel = body->velocity();
            if (f > 0) {
                const glm::vec3 push = glm::inverse(body->rotation()) * ((vel - last) / dt - Physics::gravity);
                felt += (push - felt) * (dt / 0.05f);
                most = std::max(most, std::fabs(felt.x) / 9.81f);
            }
            last = vel;
        }
        EXPECT_TRUE(turned) << "vehicle " << vehicle;
        EXPECT_LT(FlatDistance(v, end->transform().position()), 6.0f) << "vehicle " << vehicle;
        EXPECT_LT(most, 0.6f) << "vehicle " << vehicle;
        Autopilot::SetGuide(nullptr);
        World::Get().Clear();
    }
}

GateDrive AutopilotTest::DriveThroughGate(float countedPast) {
    VehicleController* v = Place(0);
    GameObject* gate = Point("Gate", {0, 0, 80});
    GameObject* next = Point("Next", {0, 0, 200});
    bool counted = false;
    Autopilot::SetGuide([&] { return counted ? std::vector<GameObject*>{next} : std::vector<GameObject*>{gate, next}; });
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    GateDrive d;
    for (int f = 0; f < 60 * 40 && FlatDistance(v, next->transform().position()) > 4; ++f) {
        Frames(1);
        const float z = v->transform().position().z;
        if (countedPast >= 0 && z > 80 + countedPast) counted = true;
        if (!counted && z > 80) d.hardest = std::max(d.hardest, std::fabs(v->steerInput));
        d.farthestPast = std::max(d.farthestPast, z - 80);
        if (d.farthestPast > 8) d.backAtGate = std::min(d.backAtGate, FlatDistance(v, gate->transform().position()));
        if (!counted && d.backAtGate < 4) break;
    }
    d.fromNext = FlatDistance(v, next->transform().position());
    d.plans = ap->plans();
    return d;
}

TEST_F(AutopilotTest, DrivesOnPastAGateTheGameCountsLate) {
    Box("Pad", {0, -0.5f, 100}, {400, 1, 400});
    const GateDrive d = DriveThroughGate(8);
    // Left behind for the next, not swerved back for with the wheel at full lock.
    EXPECT_LT(d.hardest, 0.2f);
    EXPECT_LT(d.fromNext, 4.0f);
    EXPECT_EQ(d.plans, 2);
}

TEST_F(AutopilotTest, TurnsBackForAGateTheGameNeverCounted) {
    Box("Pad", {0, -0.5f, 100}, {400, 1, 400});
    const GateDrive d = DriveThroughGate(-1);
    EXPECT_LT(d.backAtGate, 4.0f) << "went " << d.farthestPast << " m past the gate and never came back";
}

TEST_F(AutopilotTest, WaitsWhileTheVehicleIsNotUnderControl) {
    Ground();
    VehicleController* v = Place(0);
    v->canControl = false;
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 80});
    Seconds(2);
    EXPECT_LT(FlatDistance(v, {0, 0, 0}), 0.5f);
    v->canControl = true;  // GO
    Seconds(3);
    EXPECT_GT(v->speed, 20.0f);
}

// One lane round the east end of a long wall between the vehicle and its target.
RoadGraph* RoadRoundTheWall() {
    GameObject* roads = GameObject::Create("Roads");
    GameObject* lane = GameObject::Create("Lane", roads);
    const glm::vec3 points[] = {{0, 0, 15}, {120, 0, 15}, {120, 0, 70}, {0, 0, 70}};
    for (int k = 0; k < 4; ++k) GameObject::Create("P" + std::to_string(k), lane)->transform().SetPosition(points[k]);
    return roads->AddComponent<RoadGraph>();
}

TEST_F(AutopilotTest, GoesRoundAWallByTheRoads) {
    Box("Pad", {0, -0.5f, 0}, {400, 1, 400});
    Box("Wall", {0, 1.5f, 40}, {200, 3, 2});
    RoadGraph* roads = RoadRoundTheWall();
    VehicleController* v = Place(0);
    const glm::vec3 goal{0, 0, 80};

    // The way: round the wall's end, the goal itself left out; a goal nearer than any road
    // point is driven to straight.
    EXPECT_EQ(roads->Way({0, 0, 0}, goal).size(), 4u);
    EXPECT_EQ(roads->nodeCount(), 4);
    EXPECT_TRUE(roads->Way({0, 0, 0}, {3, 0, 5}).empty());

    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", goal);
    float nearestWall = 1e9f;
    int f = 0;
    for (; f < 60 * 60 && !ap->arrived(); ++f) {
        Frames(1);
        const glm::vec3 p = v->transform().position();
        if (std::fabs(p.x) < 100) nearestWall = std::min(nearestWall, std::fabs(p.z - 40));
        ASSERT_GT(v->transform().up().y, 0.9f) << "rolled at frame " << f;
    }
    EXPECT_TRUE(ap->arrived()) << "after " << f << " frames at " << v->transform().position().x << ", "
                               << v->transform().position().z;
    EXPECT_GT(nearestWall, 8.0f);  // it never drove at the wall
    EXPECT_EQ(ap->plans(), 1);
}

TEST_F(AutopilotTest, AlongFindsTheNearestPointOfALaneAndItsWay) {
    // What the reset puts a stuck vehicle back on: the middle of the nearest lane, facing along it.
    RoadGraph* roads = RoadRoundTheWall();
    struct Case {
        glm::vec3 from, onRoad, along;
    } cases[] = {
        {{50, 3, 10}, {50, 0, 15}, {1, 0, 0}},    // beside the first stretch, above the ground
        {{126, 0, 40}, {120, 0, 40}, {0, 0, 1}},  // beside the turn's stretch
        {{-10, 0, 14}, {0, 0, 15}, {1, 0, 0}},    // past the lane's end: its end
    };
    for (const Case& c : cases) {
        glm::vec3 onRoad, along;
        ASSERT_TRUE(roads->Along(c.from, onRoad, along));
        EXPECT_NEAR(glm::distance(onRoad, c.onRoad), 0, 1e-3f) << c.from.x << "," << c.from.z;
        EXPECT_NEAR(std::fabs(glm::dot(along, c.along)), 1, 1e-4f) << c.from.x << "," << c.from.z;
    }
    GameObject* bare = GameObject::Create("NoRoads");
    glm::vec3 onRoad, along;
    EXPECT_FALSE(bare->AddComponent<RoadGraph>()->Along({0, 0, 0}, onRoad, along));
}

TEST_F(AutopilotTest, WayJoinsTheRoadsAheadAndLeavesThemBeforeTheGoal) {
    // Three streets each way, 60 m apart, as the town's are.
    GameObject* roads = GameObject::Create("Roads");
    for (int i = 0; i < 3; ++i) {
        GameObject* ns = GameObject::Create("NS" + std::to_string(i), roads);
        GameObject* ew = GameObject::Create("EW" + std::to_string(i), roads);
        for (int k = 0; k < 3; ++k) {
            GameObject::Create("P" + std::to_string(k), ns)->transform().SetPosition({60.0f * i, 0, 60.0f * k});
            GameObject::Create("P" + std::to_string(k), ew)->transform().SetPosition({60.0f * k, 0, 60.0f * i});
        }
    }
    auto* graph = roads->AddComponent<RoadGraph>();
    struct Case {
        glm::vec3 from, to;
        std::vector<glm::vec3> way;
        glm::vec3 heading{0};
    } cases[] = {
        // Nearer the junction behind it than the one ahead, the goal beyond the one ahead: on
        // ahead, and off the roads at the junction before the goal, not the one past it.
        {{120, 0, 27}, {30, 0, 120}, {{120, 0, 60}, {60, 0, 60}, {60, 0, 120}}},
        {{60, 0, 8}, {60, 0, 90}, {{60, 0, 60}}},
        {{0, 0, 10}, {0, 0, 50}, {}},  // on its own stretch: straight there
        // The goal back the way it came: back, unless it is heading away, when going round the
        // block is less than the 60 m a turn back counts.
        {{33, 0, 0}, {0, 0, 60}, {{0, 0, 0}, {0, 0, 60}}},
        {{33, 0, 0}, {0, 0, 60}, {{60, 0, 0}, {60, 0, 60}, {0, 0, 60}}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<glm::vec3> way = graph->Way(c.from, c.to, c.heading, 60);
        ASSERT_EQ(way.size(), c.way.size()) << "from " << c.from.x << "," << c.from.z;
        for (size_t k = 0; k < way.size(); ++k)
            EXPECT_NEAR(glm::distance(way[k], c.way[k]), 0, 1e-3f) << "from " << c.from.x << "," << c.from.z << ": " << way[k].x << "," << way[k].z;
    }
}

TEST_F(AutopilotTest, PlansOnTheRoadsNearestItAboveOrBelow) {
    // A street and a deck above it over the same ground: each driver plans on its own level's.
    auto graph = [](const std::string& name, float y, float keep) {
        GameObject* roads = GameObject::Create(name);
        GameObject* lane = GameObject::Create("Lane", roads);
        for (int k = 0; k < 3; ++k) GameObject::Create("P" + std::to_string(k), lane)->transform().SetPosition({0, y, 40.0f * k});
        auto* g = roads->AddComponent<RoadGraph>();
        g->keepRight = keep;
        return g;
    };
    RoadGraph* street = graph("Street", 0, 2.5f);
    RoadGraph* deck = graph("Deck", 20, 0);
    EXPECT_EQ(RoadGraph::Nearest({3, 0.5f, 10}), street);
    EXPECT_EQ(RoadGraph::Nearest({3, 20.5f, 10}), deck);
    deck->SetEnabled(false);
    EXPECT_EQ(RoadGraph::Nearest({3, 20.5f, 10}), street);  // the only live one
}

TEST_F(AutopilotTest, PassesACarParkedOnItsLineAndDrivesUpARamp) {
    Box("Pad", {0, -0.5f, 100}, {60, 1, 400});
    // A car's body across the line, then a ramp it can climb (not a wall) and its landing.
    GameObject* parked = Box("Parked", {0, 0.8f, 60}, {2, 1.6f, 4.2f});
    Box("Ramp", {0, 0.5f, 110}, {8, 0.3f, 12}, -8);
    VehicleController* v = Place(0);
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 160});
    const float closest = Closest(v, parked, 40, [] {});
    EXPECT_TRUE(ap->arrived()) << "stopped at z " << v->transform().position().z << ", "
                               << ap->obstacleDistance() << " m from what it saw";
    // Its middle kept more than a car's half width plus its own from the parked car's middle.
    EXPECT_GT(closest, 2.2f);
}

TEST_F(AutopilotTest, FollowsSlowerTrafficItHasNoRoomToPass) {
    // A street with walls close on both sides: no room to pass the car ahead.
    Box("Pad", {0, -0.5f, 200}, {60, 1, 500});
    Box("WallW", {-3.2f, 1.5f, 200}, {1, 3, 500});
    Box("WallE", {3.2f, 1.5f, 200}, {1, 3, 500});
    GameObject* car = Box("Traffic", {0, 0.8f, 30}, {2, 1.6f, 4.2f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    VehicleController* v = Place(0);
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 420});
    float carZ = 30;
    const float closest = Closest(v, car, 25, [&] {
        carZ += 6.0f / 60;  // 6 m/s, slower than it would go
        body->MovePosition({0, 0.8f, carZ});
    });
    EXPECT_GT(closest, 6.0f);  // never touched it, and kept its distance (4.2 m long cars, middle to middle)
    EXPECT_GT(v->transform().position().z, carZ - 25);  // kept up behind it
    EXPECT_LT(v->speed, 6 * 3.6f + 6);
}

TEST_F(AutopilotTest, GoesRoundATriggerTheRunEndsInAndThroughAnyOther) {
    Box("Pad", {0, -0.5f, 100}, {60, 1, 400});
    // A trigger it may drive through (a gem), then a red pad across its line, both flat on the road.
    GameObject* gem = Box("Gem", {0, 0.8f, 30}, {1.6f, 1.6f, 1.6f});
    gem->GetComponent<Collider>()->SetTrigger(true);
    GameObject* red = Box("RedPad", {0, 1.25f, 70}, {2, 2.5f, 2});
    red->GetComponent<Collider>()->SetTrigger(true);
    Autopilot::SetKeepOff([](const GameObject& o) { return o.name() == "RedPad"; });
    VehicleController* v = Place(0);
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 140});
    float closestGem = 1e9f;
    const float closestRed = Closest(v, red, 40, [&] { closestGem = std::min(closestGem, FlatDistance(v, gem->transform().position())); });
    EXPECT_TRUE(ap->arrived()) << "stopped at z " << v->transform().position().z;
    EXPECT_LT(closestGem, 0.5f);     // straight through the gem, on its line
    EXPECT_GT(closestRed, 1 + 0.65f);  // never on the pad: its half width plus the rickshaw's
}

// A deck 16 m wide with no walls and a bar 7 m wide across it at z 60 that slides 4 m either
// side of the middle and back every 8 s, `phase` seconds into its slide at the start (a body the
// game moves, as a hurdle is): `vehicle` driven to the far end. Whether it got there, and how
// often it touched the bar.
struct BarDrive {
    bool arrived = false;
    int touches = 0;
};

BarDrive DriveBySlidingBar(int vehicle, float phase) {
    StaticBox("Deck", {0, -0.5f, 80}, {16, 1, 200});
    GameObject* bar = GameObject::Create("Bar");
    bar->transform().SetPosition({-4, 0.8f, 60});
    bar->AddComponent<BoxCollider>()->SetSize({7, 0.8f, 0.6f});
    bar->AddComponent<ContactRecorder>()->label = "Bar";
    auto* body = bar->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    Contacts().clear();
    VehicleController* v = PlaceVehicle(vehicle);
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 150});
    float t = phase;
    for (int f = 0; f < 40 * 60 && !ap->arrived(); ++f) {
        t += 1.0f / 60;
        const float phase = std::fmod(t, 8.0f) / 4.0f;  // 0..2
        body->MovePosition({-4 + 8 * (phase < 1 ? phase : 2 - phase), 0.8f, 60});
        World::Get().Frame(1.0f / 60);
    }
    BarDrive out;
    out.arrived = ap->arrived();
    for (const std::string& c : Contacts())
        if (c.rfind("Bar.CollisionEnter", 0) == 0) ++out.touches;
    return out;
}

// Its middle is always in the bar's way: each vehicle lines up on the side the bar is leaving,
// holds short while the bar will be in its way as it goes by (foreseeing it turn back where it
// has been seen to), and goes by without a touch, however the bar is moving as it comes.
// (Left alone: a long truck that comes up just as the bar first turns back, before it has seen
// where it does, can still be caught by its end; phases 2 and 6 s do that to vehicles 2 to 4.)
struct BarCase {
    int vehicle;
    float phase;
};

class SlidingBarTest : public AutopilotTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SlidingBarTest, GoesByWithoutATouch) {
    const BarDrive d = DriveBySlidingBar(GetParam().vehicle, GetParam().phase);
    EXPECT_TRUE(d.arrived);
    EXPECT_EQ(d.touches, 0);
}

// The rickshaw and the longest truck, the bar coming its way, going away, and about to turn.
INSTANTIATE_TEST_SUITE_P(RickshawAndTruck, SlidingBarTest,
                         ::testing::Values(BarCase{0, 0}, BarCase{0, 3}, BarCase{0, 4.5f}, BarCase{4, 0}, BarCase{4, 3},
                                           BarCase{4, 4.5f}));

// A load that broke loose and rides on its own bed, in the band its rays watch, is not in its way.
TEST_F(AutopilotTest, DrivesOnWithALooseLoadRidingOnItsBed) {
    Box("Pad", {0, -0.5f, 100}, {60, 1, 400});
    VehicleController* v = Place(4);
    GameObject* load = GameObject::Create("Load");
    load->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
    auto* body = load->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    load->SetLayer(kRiderLayer);  // it rides along: it does not shove the truck
    Physics::IgnoreLayerCollision(kRiderLayer, v->gameObject()->layer());
    auto* ap = v->gameObject()->AddComponent<Autopilot>();
    ap->target = Point("Target", {0, 0, 80});
    const auto ride = [&] { body->MovePosition(v->transform().TransformPoint({0, 0.7f, 0.5f})); };
    ride();
    Closest(v, load, 20, ride);
    EXPECT_TRUE(ap->arrived()) << "stopped at z " << v->transform().position().z << ", "
                               << ap->obstacleDistance() << " m from what it saw";
    Physics::IgnoreLayerCollision(kRiderLayer, v->gameObject()->layer(), false);
}

}  // namespace
}  // namespace rr::test
