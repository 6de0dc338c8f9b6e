// The procedural shapes: closed, flat-shaded, facing outwards, at the sizes the game asks for.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/geometry/Mesh.h"

namespace rr {
namespace {

struct ShapeCase {
    const char* kind;
    glm::vec3 size;
    glm::vec3 min, max;
    bool closed;  // a solid (every edge shared by two triangles) rather than a sheet
};

TEST(MeshTest, EveryKindIsFlatShadedFacesOutwardsAndFillsItsSize) {
    const ShapeCase cases[] = {
        {"box", {2, 1, 4}, {-1, -0.5f, -2}, {1, 0.5f, 2}, true},
        {"plane", {10, 1, 6}, {-5, 0, -3}, {5, 0, 3}, false},
        {"quad", {2, 3, 1}, {-1, -1.5f, 0}, {1, 1.5f, 0}, false},
        {"cylinder", {1, 2, 1}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cone", {2, 3, 2}, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
        {"sphere", {2, 2, 2}, {-1, -1, -1}, {1, 1, 1}, true},
        {"capsule", {1, 3, 1}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        {"wedge", {2, 1, 3}, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}, true},
        {"ring", {2, 0.2f, 2}, {-1, -0.1f, -1}, {1, 0.1f, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(IsMeshKind(c.kind));
        MeshData m = BuildMesh(c.kind, c.size, 16);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.boundsMin[a], c.min[a], 0.02f);
            EXPECT_NEAR(m.boundsMax[a], c.max[a], 0.02f);
        }
        glm::vec3 centroid(0);
        for (const auto& v : m.vertices) centroid += v.position;
        centroid /= float(m.vertices.size());
        double signedVolume = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
            // Flat: all three corners carry the face's own normal, and the winding agrees with it.
            for (const MeshVertex* v : {&a, &b, &d}) EXPECT_GT(glm::dot(v->normal, face), 0.999f);
            signedVolume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
        }
        if (c.closed) {
            // Counter-clockwise from outside everywhere gives the solid's volume, positive.
            EXPECT_GT(signedVolume, 0);
        }
    }
}

TEST(MeshTest, ARingHasItsHole) {
    // Outer diameter 2, a rim a fifth of it wide: nothing nearer the axis than 0.6.
    for (const auto& v : BuildMesh("ring", {2, 0.2f, 2}, 24).vertices)
        EXPECT_GE(glm::length(glm::vec2(v.position.x, v.position.z)), 0.6f - 1e-4f);
}

TEST(MeshTest, SheetsFaceTheWayTheGameExpects) {
    for (const auto& v : BuildMesh("plane", {1, 1, 1}).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const auto& v : BuildMesh("quad", {1, 1, 1}).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(MeshTest, TheWedgeRisesTowardsItsBack) {
    MeshData m = BuildMesh("wedge", {1, 2, 4});
    for (const auto& v : m.vertices) {
        if (v.position.y > 0.99f) {
            EXPECT_NEAR(v.position.z, 2, 1e-5f);  // the top edge is at +Z
        }
    }
    bool slope = false;
    for (const auto& v : m.vertices) slope = slope || (v.normal.y > 0.1f && v.normal.z < -0.1f);
    EXPECT_TRUE(slope);  // the sloped face looks up and forward-to-back (towards -Z)
}

TEST(MeshTest, SharedUnitMeshesAreReusedAcrossSizesButKeepCapsuleEndsRound) {
    const SharedMesh a = SharedUnitMesh("box", {1, 2, 3}), b = SharedUnitMesh("box", {5, 5, 5});
    EXPECT_EQ(a.mesh, b.mesh);
    EXPECT_EQ(a.scale, glm::vec3(1, 2, 3));
    const SharedMesh c1 = SharedUnitMesh("capsule", {1, 3, 1}), c2 = SharedUnitMesh("capsule", {2, 6, 2}),
                     c3 = SharedUnitMesh("capsule", {1, 2, 1});
    EXPECT_EQ(c1.mesh, c2.mesh);  // the same proportions
    EXPECT_NE(c1.mesh, c3.mesh);
    EXPECT_EQ(c2.scale, glm::vec3(2));  // scaled evenly, never squashed
    EXPECT_NE(SharedUnitMesh("cylinder", {1, 1, 1}, 8).mesh, SharedUnitMesh("cylinder", {1, 1, 1}, 12).mesh);
    // A capsule shorter than it is wide is a sphere.
    const MeshData squat = BuildMesh("capsule", {2, 1, 2});
    EXPECT_NEAR(squat.boundsMax.y, 1, 0.02f);
}

TEST(MeshTest, UnknownKindsMakeNothing) {
    EXPECT_FALSE(IsMeshKind("teapot"));
    EXPECT_FALSE(IsMeshKind("Box"));  // kinds are lower case, as scene files write them
    EXPECT_TRUE(BuildMesh("teapot", {1, 1, 1}).vertices.empty());
    EXPECT_EQ(SharedUnitMesh("teapot", {1, 1, 1}).mesh, nullptr);
}

}  // namespace
}  // namespace rr
