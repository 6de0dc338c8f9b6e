#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

using Bodies = PhysicsTest;

// A kinematic pusher moved by its transform every frame drives into a crate: the crate is pushed
// along at the pusher's speed (it is moved over the step, not teleported through the crate), and
// the pusher stays exactly where the script puts it.
TEST_F(Bodies, KinematicBodyMovedByScriptPushesADynamicOne) {
    GameObject* pusher = Object("Pusher", {-2, 0, 0});
    Box(pusher);
    Rigidbody* kin = pusher->AddComponent<Rigidbody>();
    kin->SetKinematic(true);
    GameObject* crate = Object("Crate", {0, 0, 0});
    Box(crate);
    Rigidbody* dyn = Body(crate);
    for (int i = 1; i <= 60; ++i) {
        pusher->transform().SetPosition({-2 + 0.04f * i, 0, 0});  // 2 m/s
        Steps(1);
        ASSERT_FLOAT_EQ(pusher->transform().position().x, -2 + 0.04f * i);
    }
    EXPECT_NEAR(kin->velocity().x, 2.0f, 1e-3f);  // Bullet saw a move, not a jump
    EXPECT_NEAR(dyn->velocity().x, 2.0f, 0.3f);
    EXPECT_GT(crate->transform().position().x, 0.35f);
    EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.95f);  // never inside
    EXPECT_EQ(Count("Crate.CollisionEnter Pusher"), 1);

    // MovePosition does the same without touching the transform by hand.
    const float before = crate->transform().position().x;
    for (int i = 1; i <= 10; ++i) {
        kin->MovePosition(pusher->transform().position() + glm::vec3(0.04f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(kin->velocity().x, 2.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, before + 0.3f);
}

// Mass changed at run time: each force mode against a 1 kg body and then the same body at 4 kg.
TEST_F(Bodies, ForceModesFollowTheMassSetAtRunTime) {
    struct Case {
        ForceMode mode;
        float dvAt1kg, dvAt4kg;  // speed change after one step from a push of 10
    };
    const Case cases[] = {
        {ForceMode::Force, 10 * 0.02f, 10 * 0.02f / 4},  // N over one step
        {ForceMode::Acceleration, 10 * 0.02f, 10 * 0.02f},
        {ForceMode::Impulse, 10, 10.0f / 4},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World::Get().Clear();
        GameObject* go = Object("Puck", {0, 0, 0});
        Ball(go);
        Rigidbody* rb = Body(go);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.dvAt1kg, 1e-4f);
        rb->SetVelocity({0, 0, 0});
        rb->SetMass(4);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.dvAt4kg, 1e-4f);
    }
}

// Heavier bodies keep more of their speed when they hit a lighter one, so the mass really
// reaches the solver and not only the force helpers.
TEST_F(Bodies, HeavierBodyWinsAHeadOnHit) {
    auto run = [&](float massA) {
        World::Get().Clear();
        GameObject* a = Object("A", {-1, 0, 0});
        Ball(a);
        Rigidbody* ra = Body(a, {2, 0, 0});
        GameObject* b = Object("B", {1, 0, 0});
        Ball(b);
        Rigidbody* rb = Body(b, {-2, 0, 0});
        Steps(1);
        ra->SetMass(massA);
        Steps(40);
        return std::pair{ra->velocity().x, rb->velocity().x};
    };
    const auto [equalA, equalB] = run(1);
    EXPECT_NEAR(equalA + equalB, 0.0f, 0.05f);  // equal masses: momentum cancels
    const auto [heavyA, heavyB] = run(10);
    EXPECT_GT(heavyA, 1.0f);  // 10 kg at 2 m/s against 1 kg at -2 m/s keeps going forward
    EXPECT_NEAR(10 * heavyA + heavyB, 10 * 2 - 2, 0.3f);
}

// Materials and gravity: a ball dropped 1 m bounces back up by the averaged bounciness, and a
// gravity changed mid-run counts from the next step.
TEST_F(Bodies, BouncinessAndGravity) {
    struct Case {
        float ball, ground;
        float minPeak, maxPeak;  // metres above the ground after the first bounce
    };
    for (Case c : {Case{0, 0, 0, 0.02f}, Case{1, 1, 0.85f, 1.05f}, Case{1, 0, 0.15f, 0.35f}}) {
        SCOPED_TRACE(c.ball + c.ground);
        World::Get().Clear();
        Box(Object("Ground", {0, -0.5f, 0}), {10, 1, 10})->SetBounciness(c.ground);
        GameObject* ball = Object("Ball", {0, 1.5f, 0});
        Ball(ball)->SetBounciness(c.ball);
        Body(ball, {}, true);
        Steps(30);  // down by now
        float peak = 0;
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            peak = std::max(peak, ball->transform().position().y - 0.5f);
        }
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
    }
    World::Get().Clear();
    GameObject* go = Object("Stone", {0, 100, 0});
    Ball(go);
    Rigidbody* rb = Body(go, {}, true);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
    Physics::gravity = {0, -1, 0};
    rb->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, -0.02f, 1e-5f);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

// A body moving at 1 m/s seen at half-step frames: with interpolation the transform lies between
// the last two steps; without, it shows the last step's pose.
TEST_F(Bodies, InterpolationShowsPoseBetweenSteps) {
    GameObject* smooth = Object("Smooth", {0, 0, 0});
    Ball(smooth);
    Body(smooth, {1, 0, 0})->SetInterpolate(true);
    GameObject* plain = Object("Plain", {0, 5, 0});
    Ball(plain);
    Body(plain, {1, 0, 0});
    std::vector<float> seenSmooth, seenPlain;
    for (int i = 0; i < 6; ++i) {
        World::Get().Frame(0.01f);
        seenSmooth.push_back(smooth->transform().position().x);
        seenPlain.push_back(plain->transform().position().x);
    }
    // Steps happen on frames 2, 4 and 6 (game time 0.02, 0.04, 0.06).
    const std::vector<float> wantSmooth = {0, 0, 0.01f, 0.02f, 0.03f, 0.04f};
    const std::vector<float> wantPlain = {0, 0.02f, 0.02f, 0.04f, 0.04f, 0.06f};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(seenSmooth[i], wantSmooth[i], 1e-4f) << "frame " << i + 1;
        EXPECT_NEAR(seenPlain[i], wantPlain[i], 1e-4f) << "frame " << i + 1;
    }
    // The physics pose itself is never behind.
    EXPECT_NEAR(smooth->GetComponent<Rigidbody>()->position().x, 0.06f, 1e-4f);

    // A script placing the smoothed body between steps (a respawn) wins over the old motion,
    // and the next step starts from there.
    smooth->transform().SetPosition({10, 0, 0});
    World::Get().Frame(0.01f);  // no step on this frame
    EXPECT_NEAR(smooth->transform().position().x, 10.0f, 1e-4f);
    World::Get().Frame(0.01f);
    EXPECT_NEAR(smooth->GetComponent<Rigidbody>()->position().x, 10.02f, 1e-4f);
}

// A dynamic body placed by script jumps there and keeps its velocity; a frozen axis stays put.
TEST_F(Bodies, TeleportAndConstraints) {
    GameObject* go = Object("Puck", {0, 0, 0});
    Ball(go);
    Rigidbody* rb = Body(go, {1, 1, 0});
    rb->SetConstraints(kFreezePositionY);
    Steps(5);
    EXPECT_NEAR(go->transform().position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-6f);
    go->transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    // Placed from a step hook (where the vehicle package works), it counts in that same step.
    const int hook = PhysicsWorld::Get().AddStepHook([&](float) { go->transform().SetPosition({-5, 0, 0}); });
    Steps(1);
    PhysicsWorld::Get().RemoveStepHook(hook);
    EXPECT_NEAR(go->transform().position().x, -4.98f, 1e-4f);
}

// A compound of two child boxes at different heights rests on the lower one, balanced over it by
// its centre of mass; disabling that part lets the body come down onto the other.
TEST_F(Bodies, CompoundOfChildCollidersAndItsChanges) {
    Box(Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
    GameObject* body = Object("Body", {0, 2, 0});
    Rigidbody* rb = Body(body, {}, true);
    rb->SetCenterOfMass({1, -1, 0});  // right over the part it stands on
    GameObject* low = Object("Low", {-1, 1.5f, 0}, body);  // bottom at 1.0
    Box(low);
    GameObject* high = Object("High", {1, 1.0f, 0}, body);  // bottom at 0.5: rests on this
    Box(high);
    glm::vec3 lo, hi;
    EXPECT_FALSE(rb->LocalBounds(lo, hi));  // not in the physics world yet
    Steps(100);
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(body->transform().position().x, 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - glm::vec3(1, 0.5f, 0)), 0.0f, 0.03f);
    // The box both parts fill, in the object's frame (not the centre of mass's), give or take
    // Bullet's margin.
    ASSERT_TRUE(rb->LocalBounds(lo, hi));
    EXPECT_NEAR(glm::length(lo - glm::vec3(-1.5f, -1.5f, -0.5f)), 0.0f, 0.1f);
    EXPECT_NEAR(glm::length(hi - glm::vec3(1.5f, 0, 0.5f)), 0.0f, 0.1f);
    high->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    ASSERT_TRUE(rb->LocalBounds(lo, hi));
    EXPECT_NEAR(hi.x, -0.5f, 0.1f);
    EXPECT_NEAR(lo.y, -1.0f, 0.1f);
    Steps(149);
    // The low part (0.5 m below the origin plus its half height) now touches the ground,
    // however the body tipped on the way down.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(low->transform().position() + glm::vec3(0, 3, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), low);
    EXPECT_LT(low->transform().position().y, 0.6f);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// The caught criminal: a dynamic car inside the player's trigger, with a crate resting on its
// roof, is switched to kinematic mid-contact. It stops where it is, and neither the trigger
// overlap nor the crate's collision ends or starts again; switched back, gravity has it. (Its
// touch with the static ground does end: a kinematic body and the static world never collide.)
TEST_F(Bodies, SwitchingToKinematicAtRunTimeKeepsItsContacts) {
    GameObject* ground = Object("Ground", {0, -1, 0});
    Box(ground, {20, 1, 20});
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {4, 4, 4}, true);
    GameObject* car = Object("Car", {0, -0.01f, 0});
    Box(car);
    Rigidbody* rb = Body(car, glm::vec3(0), true);
    GameObject* crate = Object("Crate", {0, 1.0f, 0});
    Box(crate, glm::vec3(0.6f));
    Body(crate, glm::vec3(0), true);
    Steps(30);
    ASSERT_EQ(Count("Car.CollisionEnter Crate"), 1);
    ASSERT_EQ(Count("Car.CollisionEnter Ground"), 1);
    ASSERT_EQ(Count("Car.TriggerEnter Zone"), 1);
    rb->SetVelocity({3, 0, 0});
    Steps(1);
    rb->SetKinematic(true);
    Steps(1);
    const glm::vec3 held = car->transform().position();
    Steps(30);
    EXPECT_EQ(car->transform().position(), held);  // physics no longer moves it
    for (const char* ended : {"Car.CollisionExit Crate", "Car.TriggerExit Zone", "Zone.TriggerExit Car"})
        EXPECT_EQ(Count(ended), 0) << ended;
    EXPECT_EQ(Count("Car.CollisionEnter Crate"), 1);
    EXPECT_EQ(Count("Car.TriggerEnter Zone"), 1);
    EXPECT_GT(Count("Zone.TriggerStay Car"), 30);

    ground->SetActive(false);
    rb->SetKinematic(false);
    Steps(20);
    EXPECT_LT(car->transform().position().y, held.y - 0.5f);  // dynamic again: it falls
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// A run from an empty, reset world plays the same whatever ran before it: a pile of crates
// dropped on a floor comes to rest in the same places, to the bit, after another pile was
// dropped, cleared away and the world reset.
TEST_F(Bodies, AResetEmptyWorldPlaysARunAsIfNothingRanBefore) {
    auto pile = [&](int crates, float spread, int steps = 120) {
        Box(Object("Floor", {0, -0.5f, 0}), {40, 1, 40});
        std::vector<GameObject*> out;
        for (int i = 0; i < crates; ++i) {
            GameObject* c = Object("Crate" + std::to_string(i), {spread * float(i % 3) + 0.1f * float(i), 0.6f + 1.05f * float(i), 0.3f * float(i % 2)});
            Box(c);
            Body(c, {0, 0, 0}, /*gravity=*/true);
            out.push_back(c);
        }
        Steps(steps);
        std::vector<glm::vec3> at;
        for (GameObject* c : out) at.push_back(c->transform().position());
        return at;
    };
    PhysicsWorld::Get().Reset();
    const auto first = pile(8, 0.4f);
    World::Get().Clear();
    PhysicsWorld::Get().Reset();
    pile(13, 0.7f, 121);  // another run in between
    World::Get().Clear();
    PhysicsWorld::Get().Reset();
    const auto again = pile(8, 0.4f);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]) << "crate " << i;
}

}  // namespace
}  // namespace rr::test
