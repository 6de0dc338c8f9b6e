#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

using ContactEvents = PhysicsTest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A ball at 5 m/s crosses a 2 m trigger box: one enter and one exit on each side, stays between.
TEST_F(ContactEvents, TriggerCrossedFiresEnterOnceAndExitOnce) {
    Box(Object("Zone", {0, 0, 0}), glm::vec3(2), true);
    GameObject* ball = Object("Ball", {-3, 0, 0});
    Ball(ball);
    Body(ball, {5, 0, 0});
    Steps(60);  // 6 m: in and out again
    EXPECT_THAT(Only({"Enter", "Exit"}), UnorderedElementsAre("Zone.TriggerEnter Ball", "Ball.TriggerEnter Zone",
                                                               "Zone.TriggerExit Ball", "Ball.TriggerExit Zone"));
    // Enter, then only stays, then exit: never out of order.
    const auto zone = Only({"Zone."});
    ASSERT_GE(zone.size(), 3u);
    EXPECT_EQ(zone.front(), "Zone.TriggerEnter Ball");
    EXPECT_EQ(zone.back(), "Zone.TriggerExit Ball");
    for (size_t i = 1; i + 1 < zone.size(); ++i) EXPECT_EQ(zone[i], "Zone.TriggerStay Ball");
    // The ball spends about (2 m + 1 m of ball) / 5 m/s = 0.6 s inside: some 30 steps.
    EXPECT_NEAR(static_cast<int>(zone.size()), 31, 3);
    EXPECT_EQ(Count("Collision"), 0);  // a trigger never collides
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5.0f, 1e-4f);  // nor pushes
}

// Resting on the ground inside a trigger, through falling asleep: a stay every step, one enter.
TEST_F(ContactEvents, BodyRestingInTriggerStaysEveryStep) {
    Box(Object("Ground", {0, -0.5f, 0}), {20, 1, 20});
    Box(Object("Zone", {0, 1, 0}), glm::vec3(4), true);
    GameObject* crate = Object("Crate", {0, 0.5f, 0});
    Box(crate);
    Rigidbody* rb = Body(crate, {}, true);
    Steps(200);  // 4 s: Bullet puts a resting body to sleep after 2 s
    EXPECT_TRUE(rb->IsSleeping());
    const auto zone = Only({"Zone."});
    ASSERT_EQ(zone.size(), 200u);
    EXPECT_EQ(zone.front(), "Zone.TriggerEnter Crate");
    EXPECT_EQ(Count("Zone.TriggerStay Crate"), 199);
    EXPECT_EQ(Count("TriggerExit"), 0);
    EXPECT_EQ(Count("Crate.CollisionEnter Ground"), 1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

// Deactivating either side ends the pair on the next step, told only to the side still active;
// reactivating starts it afresh.
TEST_F(ContactEvents, DeactivationFiresExitToTheActiveSideOnly) {
    struct Case {
        const char* off;
        const char* exit;
    };
    for (Case c : {Case{"Ball", "Zone.TriggerExit Ball"}, Case{"Zone", "Ball.TriggerExit Zone"}}) {
        SCOPED_TRACE(c.off);
        World::Get().Clear();
        Box(Object("Zone", {0, 0, 0}), glm::vec3(2), true);
        GameObject* ball = Object("Ball", {0, 0, 0});
        Ball(ball);
        Body(ball);
        Steps(2);
        Contacts().clear();
        GameObject* off = GameObject::Find(c.off);
        off->SetActive(false);
        Steps(3);
        EXPECT_THAT(Contacts(), ElementsAre(c.exit));
        Contacts().clear();
        off->SetActive(true);
        Steps(1);
        EXPECT_THAT(Contacts(), UnorderedElementsAre("Zone.TriggerEnter Ball", "Ball.TriggerEnter Zone"));
    }
}

// The ball hits a wall at 5 m/s; both sides hear of it with the other side's collider, the
// relative velocity before the impact, and the normal pointing at the receiver.
TEST_F(ContactEvents, CollisionReportsRelativeVelocityAndContacts) {
    GameObject* wall = Object("Wall", {0, 0, 0});
    BoxCollider* wallBox = Box(wall);
    GameObject* ball = Object("Ball", {-2, 0, 0});
    SphereCollider* ballShape = Ball(ball);
    Rigidbody* rb = Body(ball, {5, 0, 0});
    Steps(30);
    const auto& mine = ball->GetComponent<ContactRecorder>()->collisions;
    const auto& theirs = wall->GetComponent<ContactRecorder>()->collisions;
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(theirs.empty());
    ASSERT_GE(Contacts().size(), 2u);
    EXPECT_THAT(std::vector<std::string>(Contacts().begin(), Contacts().begin() + 2),
                UnorderedElementsAre("Ball.CollisionEnter Wall", "Wall.CollisionEnter Ball"));

    const Collision& hit = mine.front();
    EXPECT_EQ(hit.collider, wallBox);
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.relativeVelocity.x, -5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.relativeVelocity), 5.0f, 1e-3f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.x, -0.5f, 0.1f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ballShape);

    const Collision& felt = theirs.front();
    EXPECT_EQ(felt.collider, ballShape);
    EXPECT_EQ(felt.rigidbody, rb);
    EXPECT_EQ(felt.gameObject, ball);
    EXPECT_NEAR(felt.relativeVelocity.x, 5.0f, 1e-3f);
    EXPECT_NEAR(felt.contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_GT(felt.impulse.x, 0.0f);  // the wall was pushed towards +x

    EXPECT_LT(rb->velocity().x, 0.5f);  // and the ball stopped
    EXPECT_NEAR(ball->transform().position().x, -1.0f, 0.05f);
}

// Colliders on children of a body: events reach the child's object and the body's object, and
// the other side sees the child's collider.
TEST_F(ContactEvents, ChildColliderEventsReachTheBodyObject) {
    Box(Object("Zone", {0, 0, 0}), glm::vec3(2), true);
    GameObject* car = Object("Car", {-4, 0, 0});
    Body(car, {10, 0, 0});
    GameObject* bumper = Object("Bumper", {-3, 0, 0}, car);
    Box(bumper, {0.2f, 0.5f, 1});
    Steps(11);  // the bumper (x -3 + 2 and a step more) is inside, the car's own origin is not
    EXPECT_THAT(Only({"Enter"}),
                UnorderedElementsAre("Zone.TriggerEnter Bumper", "Bumper.TriggerEnter Zone", "Car.TriggerEnter Zone"));
    // The bumper's object hears first, then the body's.
    const auto bumperSide = Only({"Car.", "Bumper."});
    ASSERT_GE(bumperSide.size(), 2u);
    EXPECT_EQ(bumperSide[0], "Bumper.TriggerEnter Zone");
    EXPECT_EQ(bumperSide[1], "Car.TriggerEnter Zone");
    EXPECT_EQ(bumper->GetComponent<Collider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

// A handler that destroys or deactivates the other side stops the rest of that pair's calls, and
// a destroyed side gets no exit later.
TEST_F(ContactEvents, HandlerThatRemovesTheOtherSideEndsThePair) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        World::Get().Clear();
        Contacts().clear();
        GameObject* zone = Object("Zone", {0, 0, 0});
        Box(zone, glm::vec3(2), true);
        GameObject* ball = Object("Ball", {0, 0, 0});
        Ball(ball);
        Body(ball);
        // Whichever hears first removes the other.
        auto removeOther = [&, destroy](ContactRecorder& me, const std::string&) {
            GameObject* other = me.gameObject() == zone ? ball : zone;
            if (destroy)
                GameObject::Destroy(other);
            else
                other->SetActive(false);
        };
        zone->GetComponent<ContactRecorder>()->onContact = removeOther;
        ball->GetComponent<ContactRecorder>()->onContact = removeOther;
        Steps(3);
        ASSERT_EQ(Count("Enter"), 1) << ::testing::PrintToString(Contacts());
        // Deactivated: the survivor is told it left. Destroyed: nothing more.
        EXPECT_EQ(Count("Exit"), destroy ? 0 : 1) << ::testing::PrintToString(Contacts());
        EXPECT_EQ(Count("Stay"), 0);
    }
}

// Layers 8 and 9 set to ignore each other: the ball passes the wall without a word.
TEST_F(ContactEvents, IgnoredLayerPairsPassThrough) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* wall = Object("Wall", {0, 0, 0});
    wall->SetLayer(9);
    Box(wall);
    GameObject* ball = Object("Ball", {-2, 0, 0});
    ball->SetLayer(8);
    Ball(ball);
    Body(ball, {5, 0, 0});
    Steps(30);
    EXPECT_TRUE(Contacts().empty());
    EXPECT_GT(ball->transform().position().x, 0.5f);
    // Back on a colliding layer, the wall stops it.
    ball->transform().SetPosition({-2, 0, 0});
    ball->SetLayer(0);
    Steps(30);
    EXPECT_EQ(Count("Ball.CollisionEnter Wall"), 1);
    EXPECT_LT(ball->transform().position().x, -0.9f);
}

// A scene unload forgets every pair: no exit for the old scene's objects.
TEST_F(ContactEvents, SceneUnloadClearsPairsWithoutEvents) {
    Box(Object("Zone", {0, 0, 0}), glm::vec3(2), true);
    GameObject* ball = Object("Ball", {0, 0, 0});
    Ball(ball);
    Body(ball);
    GameObject* keeper = Object("Keeper", {20, 0, 0});
    GameObject::DontDestroyOnLoad(keeper);
    Box(keeper, glm::vec3(2), true);
    Steps(2);
    ASSERT_GT(PhysicsWorld::Get().touchingPairs(), 0u);
    Contacts().clear();
    World::Get().UnloadScene();
    Steps(2);
    EXPECT_TRUE(Contacts().empty());
    EXPECT_EQ(PhysicsWorld::Get().touchingPairs(), 0u);
    // The survivor still works in the next scene.
    GameObject* next = Object("Next", {20, 0, 0});
    Ball(next);
    Body(next);
    Steps(1);
    EXPECT_THAT(Contacts(), UnorderedElementsAre("Keeper.TriggerEnter Next", "Next.TriggerEnter Keeper"));
}

}  // namespace
}  // namespace rr::test
