#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace rr::test {
namespace {

using Queries = PhysicsTest;

// Boxes at z 3, 6 and 9 (1 m deep) and a trigger at z 1.5, cast at from the origin along +z.
TEST_F(Queries, RaycastFindsTheNearestColliderItMayHit) {
    GameObject* trigger = Object("Trigger", {0, 0, 1.5f});
    Box(trigger, glm::vec3(1), true);
    GameObject* near = Object("Near", {0, 0, 3});
    near->SetLayer(4);
    Box(near);
    GameObject* mid = Object("Mid", {0, 0, 6});
    Box(mid);
    GameObject* scaled = Object("Scaled", {0, 0, 9});
    scaled->transform().SetLocalScale({1, 1, 4});  // 4 m deep: front face at 7
    Box(scaled);
    mid->SetActive(false);

    struct Case {
        const char* what;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        const char* want;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"triggers count by default", 100, Physics::kDefaultRaycastLayers, true, "Trigger", 1.0f},
        {"triggers left out", 100, Physics::kDefaultRaycastLayers, false, "Near", 2.5f},
        {"masked layer skipped; inactive skipped", 100, ~(1u << 4), false, "Scaled", 7.0f},
        {"too short", 2.4f, Physics::kAllLayers, false, nullptr, 0},
        {"just long enough", 2.6f, Physics::kAllLayers, false, "Near", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.want != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.want);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

// A ray that meets one part of a compound body reports that part's collider and the body.
TEST_F(Queries, RaycastReportsTheChildColliderOfABody) {
    GameObject* car = Object("Car", {0, 0, 0});
    Rigidbody* rb = Body(car);
    GameObject* left = Object("Left", {-2, 0, 0}, car);
    Box(left);
    GameObject* right = Object("Right", {2, 0, 0}, car);
    SphereCollider* rightBall = Ball(right);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, rightBall);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, left->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));  // between the two parts
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));    // no direction
}

// A static ramp from the "wedge" kind rises from the bottom front edge (-z) to the top back edge
// (+z): rays cast down meet the slope at the height that matches.
TEST_F(Queries, WedgeMeshColliderIsARamp) {
    GameObject* ramp = Object("Ramp", {0, 0, 0});
    ramp->AddComponent<MeshCollider>()->SetKind("wedge", {2, 1, 4});  // 4 m long, 1 m high
    for (float z : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        SCOPED_TRACE(z);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, z}, {0, -1, 0}, hit));
        const float want = -0.5f + (z + 2) / 4;  // from -0.5 at z -2 to 0.5 at z 2
        EXPECT_NEAR(hit.point.y, want, 0.02f);
        EXPECT_GT(hit.normal.y, 0.9f);
        EXPECT_LT(hit.normal.z, -0.2f);  // the slope faces the way up it
    }
}

// Triangle meshes from vertex lists: a floor quad given in code, a bad index list refused with
// an error, and a convex hull of the same points on a dynamic body.
TEST_F(Queries, MeshColliderFromVertexLists) {
    const std::vector<glm::vec3> square = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    GameObject* floor = Object("Floor", {0, 0, 0});
    floor->AddComponent<MeshCollider>()->SetMesh(square, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), floor);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1.5f, 3, 0}, {0, -1, 0}, hit));

    GameObject* bad = Object("Bad", {10, 0, 0});
    bad->AddComponent<MeshCollider>()->SetMesh(square, {0, 1, 7});
    EXPECT_FALSE(Physics::Raycast({10, 3, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Log::Contains("MeshCollider on Bad"));

    // Dropped onto the floor, a crate with a hull from its corners lands on its base.
    GameObject* crate = Object("Crate", {0, 2, 0});
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.25f : -0.25f, i & 2 ? 0.25f : -0.25f, i & 4 ? 0.25f : -0.25f});
    crate->AddComponent<MeshCollider>()->SetMesh(corners, {});
    Body(crate, {}, true);
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);
}

// Primitive sizes follow their object's scale, and follow it again when it changes.
TEST_F(Queries, CollidersFollowTheirObjectsScale) {
    GameObject* pill = Object("Pill", {0, 0, 0});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->SetDirection(CapsuleCollider::kX);  // 2 m long along x, 0.5 m radius
    GameObject* ball = Object("Ball", {0, 0, 10});
    Ball(ball);
    struct Probe {
        glm::vec3 from, dir;
        float want;
    };
    auto check = [&](const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(p.from, p.dir, hit));
            EXPECT_NEAR(hit.distance, p.want, 1e-2f);
        }
    };
    check({{{5, 0, 0}, {-1, 0, 0}, 4}, {{0, 5, 0}, {0, -1, 0}, 4.5f}, {{0, 5, 10}, {0, -1, 0}, 4.5f}});
    pill->transform().SetLocalScale({2, 1, 1});  // 4 m long now, radius stays
    ball->transform().SetLocalScale({1, 3, 1});  // a ball takes its largest axis
    Steps(1);
    check({{{5, 0, 0}, {-1, 0, 0}, 3}, {{0, 5, 0}, {0, -1, 0}, 4.5f}, {{0, 5, 10}, {0, -1, 0}, 3.5f}});
    // A static collider moved by script is found where it went.
    pill->transform().SetPosition({0, 0, -20});
    Steps(1);
    check({{{0, 5, -20}, {0, -1, 0}, 4.5f}});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

// A collider's box in the world: turned with its object, and where a body carries it.
TEST_F(Queries, WorldBoundsFollowTheObjectTurnedAndCarried) {
    GameObject* beam = Object("Beam", {10, 0, 0});
    beam->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    BoxCollider* beamBox = Box(beam, {4, 1, 2});
    glm::vec3 lo, hi;
    EXPECT_FALSE(beamBox->WorldBounds(lo, hi));  // no shape before it first joins the world
    GameObject* cart = Object("Cart", {0, 0, 20});
    Rigidbody* body = Body(cart, {1, 0, 0});
    BoxCollider* load = Box(Object("Load", {0, 1, 21}, cart));
    body->SetKinematic(true);
    Steps(1);
    ASSERT_TRUE(beamBox->WorldBounds(lo, hi));
    EXPECT_NEAR(glm::length(lo - glm::vec3(9, -0.5f, -2)), 0.0f, 0.1f);
    EXPECT_NEAR(glm::length(hi - glm::vec3(11, 0.5f, 2)), 0.0f, 0.1f);
    body->MovePosition({5, 0, 20});
    Steps(1);
    ASSERT_TRUE(load->WorldBounds(lo, hi));
    EXPECT_NEAR(glm::length((lo + hi) * 0.5f - glm::vec3(5, 1, 21)), 0.0f, 0.05f);
}

// With no shape of its own, a MeshCollider takes the kind and size of its object's renderer.
TEST_F(Queries, MeshColliderBorrowsTheRenderersShape) {
    const TypeInfo* renderer = Registry::Find("MeshRenderer");
    if (!renderer) GTEST_SKIP() << "built without the renderer";
    GameObject* ramp = Object("Ramp", {0, 0, 0});
    Component* r = ramp->AddComponent(*renderer);
    *static_cast<std::string*>(renderer->FindField("mesh")->at(r, 0)) = "wedge";
    *static_cast<glm::vec3*>(renderer->FindField("size")->at(r, 0)) = {2, 1, 4};
    ramp->AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 0.02f);  // three quarters up a 1 m slope
}

}  // namespace
}  // namespace rr::test
