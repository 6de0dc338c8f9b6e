// Pieces of a breakable object: bodies of their own under the object's body, hidden until it
// breaks, then sent flying by a push and a spin while the object itself stays put.
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

class ChunkBodiesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::gravity = {0, 0, 0};
        crate = Object("Crate", {0, 1, 0});
        crateBox = Box(crate, glm::vec3(2));
        crateBody = crate->AddComponent<Rigidbody>();
        for (int i = 0; i < 4; ++i) {
            GameObject* c = Object("Chunk" + std::to_string(i), {i % 2 ? 0.5f : -0.5f, 0, i < 2 ? 0.5f : -0.5f}, crate);
            Box(c, glm::vec3(0.9f));
            c->AddComponent<Rigidbody>()->SetAngularDrag(0);
            c->SetActive(false);
            chunks.push_back(c);
        }
        Steps(2);
    }
    /// What breaking does: the crate out of the way, then every piece shown and pushed.
    void Break(float push, float spin) {
        crateBox->SetEnabled(false);
        crateBody->SetKinematic(true);
        for (GameObject* c : chunks) {
            c->SetActive(true);
            auto* rb = c->GetComponent<Rigidbody>();
            rb->AddForce(-c->transform().forward() * push, ForceMode::Impulse);
            rb->AddTorque(c->transform().right() * spin, ForceMode::Impulse);
        }
    }
    GameObject* crate = nullptr;
    BoxCollider* crateBox = nullptr;
    Rigidbody* crateBody = nullptr;
    std::vector<GameObject*> chunks;
};

TEST_F(ChunkBodiesTest, HiddenPiecesAreNotPartOfTheWholeObject) {
    // The crate at rest carries no piece: its body's shape is its own box only.
    crateBody->AddForce({0, 0, 10}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(crate->transform().position().z, 2.0f, 0.05f);
    for (GameObject* c : chunks) EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(ChunkBodiesTest, APushAndASpinSendEachPieceFlyingWhileTheObjectStays) {
    Break(3, 2);
    Steps(25);  // half a second
    EXPECT_NEAR(glm::length(crate->transform().position() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    for (GameObject* c : chunks) {
        SCOPED_TRACE(c->name());
        auto* rb = c->GetComponent<Rigidbody>();
        // Backwards along its own forward axis, at about push / mass; overlapping pieces may shove
        // each other a little but none stays behind.
        EXPECT_LT(c->transform().position().z, -0.5f);
        EXPECT_GT(glm::length(rb->velocity()), 1.0f);
        EXPECT_GT(glm::length(rb->angularVelocity()), 0.5f);
    }
}

TEST_F(ChunkBodiesTest, PiecesGoWithTheObjectWhenItIsRemoved) {
    Break(3, 0);
    Steps(5);
    GameObject::Destroy(crate);
    Steps(3);
    EXPECT_EQ(GameObject::Find("Chunk0"), nullptr);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
}

}  // namespace
}  // namespace rr::test
