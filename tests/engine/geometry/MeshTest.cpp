// The procedural shapes: closed, facing outwards, flat where they are flat and smooth where they
// are round, at the sizes the game asks for.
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
    bool smooth;  // round: neighbouring faces share their normals
};

TEST(MeshTest, EveryKindFacesOutwardsFillsItsSizeAndIsShadedByItsShape) {
    const ShapeCase cases[] = {
        {"box", {2, 1, 4}, {-1, -0.5f, -2}, {1, 0.5f, 2}, true, false},
        {"plane", {10, 1, 6}, {-5, 0, -3}, {5, 0, 3}, false, false},
        {"quad", {2, 3, 1}, {-1, -1.5f, 0}, {1, 1.5f, 0}, false, false},
        {"cylinder", {1, 2, 1}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, true},
        {"cone", {2, 3, 2}, {-1, -1.5f, -1}, {1, 1.5f, 1}, true, true},
        {"sphere", {2, 2, 2}, {-1, -1, -1}, {1, 1, 1}, true, true},
        {"capsule", {1, 3, 1}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true, true},
        {"wedge", {2, 1, 3}, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}, true, false},
        {"roundbox", {2, 1, 4}, {-1, -0.5f, -2}, {1, 0.5f, 2}, true, true},
        {"ring", {0.4f, 0.05f, 0.4f}, {-0.2f, -0.025f, -0.2f}, {0.2f, 0.025f, 0.2f}, true, true},
        {"tyre", {0.6f, 0.2f, 0.6f}, {-0.3f, -0.1f, -0.3f}, {0.3f, 0.1f, 0.3f}, true, true},
        {"arch", {1.4f, 0.5f, 2.4f}, {-0.7f, -0.25f, -1.2f}, {0.7f, 0.25f, 1.2f}, true, true},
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
        double signedVolume = 0;
        bool bent = false;  // some triangle whose corners face different ways
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
            // The winding agrees with the normals: exactly on flat shapes, roughly on round ones.
            for (const MeshVertex* v : {&a, &b, &d}) EXPECT_GT(glm::dot(v->normal, face), c.smooth ? 0.5f : 0.999f);
            bent = bent || glm::dot(a.normal, b.normal) < 0.9999f || glm::dot(a.normal, d.normal) < 0.9999f;
            signedVolume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
        }
        EXPECT_EQ(bent, c.smooth);
        if (c.closed) {
            // Counter-clockwise from outside everywhere gives the solid's volume, positive.
            EXPECT_GT(signedVolume, 0);
        }
    }
}

TEST(MeshTest, RoundShapesKeepTheirSharpEdgesSharp) {
    // A cylinder's caps stay flat to their rim, its side round: every corner is one or the other.
    for (const auto& v : BuildMesh("cylinder", {1, 1, 1}, 12).vertices) {
        const bool cap = std::abs(std::abs(v.normal.y) - 1) < 1e-6f;
        const bool side = std::abs(v.normal.y) < 1e-6f;
        EXPECT_TRUE(cap || side) << v.normal.x << " " << v.normal.y << " " << v.normal.z;
        if (side) {
            EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 0.5f, 1e-5f);
        }
    }
    // A tyre: the tread looks straight out, the hole's wall in at the axis, the sides sideways.
    int tread = 0, hole = 0;
    for (const auto& v : BuildMesh("tyre", {1, 1, 1}, 12).vertices) {
        const glm::vec2 radial(v.position.x, v.position.z);
        const float r = glm::length(radial);
        const float out = glm::dot(glm::vec2(v.normal.x, v.normal.z), radial / r);
        if (r > 0.49f) tread += out > 0.95f;  // rounding only a little into the shoulders
        if (r < 0.31f) hole += out < -0.999f;    // sharp where the wall meets the sides
    }
    EXPECT_GT(tread, 0);
    EXPECT_GT(hole, 0);
}

TEST(MeshTest, ARingHasItsHole) {
    // Outer diameter 2, a rim a fifth of it wide: nothing nearer the axis than 0.6.
    for (const auto& v : BuildMesh("ring", {2, 0.2f, 2}, 24).vertices)
        EXPECT_GE(glm::length(glm::vec2(v.position.x, v.position.z)), 0.6f - 1e-4f);
}

TEST(MeshTest, LatheAndExtrudeBuildFromOutlines) {
    // A concave outline (an L) extrudes with both caps filled: area 3 on each.
    const MeshData l = Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1, 0);
    double capArea = 0;
    for (size_t i = 0; i < l.indices.size(); i += 3) {
        const glm::vec3 a = l.vertices[l.indices[i]].position, b = l.vertices[l.indices[i + 1]].position,
                        d = l.vertices[l.indices[i + 2]].position;
        const glm::vec3 n = glm::cross(b - a, d - a);
        if (n.z > 0) capArea += glm::length(n) / 2;
    }
    EXPECT_NEAR(capArea, 3, 1e-5);
    // A turned profile ending on the axis closes to a point; too short an outline makes nothing.
    const MeshData cone = Lathe({{0, 0}, {1, 0}, {0, 1}}, 8);
    EXPECT_NEAR(cone.boundsMax.y, 1, 1e-6f);
    EXPECT_NEAR(cone.radius, 1, 1e-5f);
    EXPECT_TRUE(Lathe({{1, 0}}, 8).indices.empty());
    EXPECT_TRUE(Extrude({{0, 0}, {1, 0}}, 1).indices.empty());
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
    EXPECT_NE(SharedUnitMesh("tyre", {1, 1, 1}).mesh->id, SharedUnitMesh("ring", {1, 1, 1}).mesh->id);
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
