/*
 * Chooses a Bullet shape for a mesh from one of three sources, tried in order: the collider's own
 * vertex list, its own procedural kind, or the kind read from a MeshRenderer on the same object.
 * MakeShape then picks a Bullet primitive, a convex hull or exact triangles, depending on the
 * kind, on convex_ and on whether the attached body is dynamic. SetKind and SetMesh each clear the
 * other's data, so the latest call decides the source. A null shape leaves the collider with
 * nothing to collide with.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace rr {

namespace {

// A triangle mesh shape that owns its vertex and index arrays, so the shape and its data are
// made and freed as one.
struct TriangleStorage {
    std::vector<btScalar> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    // The array keeps raw pointers into the two vectors, so they must not be resized once this has
    // run. Twelve indices make 12 / 3 = 4 triangles.
    TriangleStorage(std::vector<btScalar> p, std::vector<int> i) : points(std::move(p)), indices(std::move(i)) {
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(points.size() / 3);
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        m.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(m, PHY_INTEGER);
    }
};

// The storage base comes first so that the array is filled before the Bullet base reads it to
// build its tree, and so that it outlives that base on destruction. With the bases swapped, Bullet
// would be handed an array not yet constructed.
class OwnedTriangleMesh : private TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMesh(std::vector<btScalar> p, std::vector<int> i)
        : TriangleStorage(std::move(p), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

std::unique_ptr<btCollisionShape> Hull(const std::vector<glm::vec3>& points, const glm::vec3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // false puts off the bounds update, which would otherwise run for each point; recalcLocalAabb
    // does it once.
    for (const glm::vec3& p : points) hull->addPoint(bt::ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(0.01f);  // the default 4 cm would make every hull visibly fat
    return hull;
}

std::unique_ptr<btCollisionShape> Triangles(const std::vector<glm::vec3>& points, const std::vector<int>& tris,
                                            const glm::vec3& scale) {
    std::vector<btScalar> p;
    p.reserve(points.size() * 3);
    for (const glm::vec3& v : points) {
        const glm::vec3 s = v * scale;
        p.insert(p.end(), {s.x, s.y, s.z});
    }
    return std::make_unique<OwnedTriangleMesh>(std::move(p), tris);
}

}  // namespace

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    Invalidate();
}

void MeshCollider::SetKind(const std::string& kind, const glm::vec3& size, int segments) {
    mesh_ = kind;
    size_ = size;
    segments_ = segments;
    // MakeShape looks at the vertex list first, so one left behind would hide the new kind.
    vertices_.clear();
    triangles_.clear();
    Invalidate();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    mesh_.clear();
    Invalidate();
}

bool MeshCollider::Source(std::string& kind, glm::vec3& size, int& segments) const {
    if (!mesh_.empty()) {
        kind = mesh_;
        size = size_;
        segments = segments_;
        return true;
    }
    // Borrow the shape of a renderer on the same object, read through its described fields so
    // physics does not depend on the renderer's class.
    const TypeInfo* renderer = Registry::Find("MeshRenderer");
    Component* c = renderer && gameObject() ? gameObject()->GetComponent(*renderer) : nullptr;
    if (!c) return false;
    const FieldInfo* k = renderer->FindField("mesh");
    const FieldInfo* s = renderer->FindField("size");
    const FieldInfo* g = renderer->FindField("segments");
    // Without a readable kind there is nothing to build, while a missing size or segment count
    // falls back to 1 and 12.
    if (!k || k->kind != FieldKind::String) return false;
    kind = *static_cast<std::string*>(k->at(c, 0));
    size = s && s->kind == FieldKind::Vec3 ? *static_cast<glm::vec3*>(s->at(c, 0)) : glm::vec3(1);
    segments = g && g->kind == FieldKind::Int ? *static_cast<int*>(g->at(c, 0)) : 12;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) {
    Rigidbody* body = attachedRigidbody();
    // A dynamic body gets a hull even with convex_ off. PhysicsWorld marks a body's colliders
    // dirty when it switches between kinematic and dynamic, so this choice is then made again.
    const bool hull = convex_ || (body && !body->isKinematic());
    const std::string where = gameObject() ? gameObject()->path() : std::string("?");

    if (!vertices_.empty()) {
        if (hull) return Hull(vertices_, scale);
        // Bullet would read outside the vertex array on a bad index, so the list is checked before
        // it is handed over: with 4 vertices only 0 to 3 pass. The hull path above needs no
        // indices.
        const bool indicesOk = triangles_.size() >= 3 && triangles_.size() % 3 == 0 &&
                               std::all_of(triangles_.begin(), triangles_.end(), [&](int i) {
                                   return i >= 0 && static_cast<size_t>(i) < vertices_.size();
                               });
        if (!indicesOk) {
            Log::Error("MeshCollider on " + where + ": triangle list is empty, not a multiple of 3 or out of range");
            return nullptr;
        }
        return Triangles(vertices_, triangles_, scale);
    }

    std::string kind;
    glm::vec3 size(1);
    int segments = 12;
    if (!Source(kind, size, segments)) {
        Log::Warning("MeshCollider on " + where + " has no mesh; it collides with nothing");
        return nullptr;
    }
    if (!IsMeshKind(kind)) {
        Log::Error("MeshCollider on " + where + ": unknown mesh kind \"" + kind + "\"");
        return nullptr;
    }
    const glm::vec3 dims = glm::abs(size) * scale;
    // Exact primitives where Bullet has one: cheaper and rounder than a hull.
    if (kind == "box") return std::make_unique<btBoxShape>(bt::ToBt(glm::max(dims * 0.5f, glm::vec3(1e-3f))));
    if (kind == "cylinder") return std::make_unique<btCylinderShape>(bt::ToBt(glm::max(dims * 0.5f, glm::vec3(1e-3f))));
    // Bullet's sphere has one radius, so a squashed one, such as dims (2, 1, 2), falls through to
    // the hull below.
    if (kind == "sphere" && std::abs(dims.x - dims.y) < 1e-4f && std::abs(dims.x - dims.z) < 1e-4f)
        return std::make_unique<btSphereShape>(std::max(dims.x * 0.5f, 1e-3f));
    if (kind == "capsule" && std::abs(dims.x - dims.z) < 1e-4f) {
        // dims (1, 3, 1) gives r 0.5 and a straight part of 3 - 2 * 0.5 = 2; the capsule lies
        // along y.
        const float r = std::max(dims.x * 0.5f, 1e-3f);
        return std::make_unique<btCapsuleShape>(r, std::max(dims.y - 2 * r, 0.0f));
    }

    // The size goes into these vertices, so only scale is passed on below; passing dims would
    // apply the size twice.
    MeshData data = BuildMesh(kind, size, segments);
    std::vector<glm::vec3> points;
    points.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices) points.push_back(v.position);
    if (points.empty()) return nullptr;
    const bool flat = kind == "plane" || kind == "quad";
    if (hull || !flat) return Hull(points, scale);  // cones, wedges and the like are convex anyway
    std::vector<int> tris(data.indices.begin(), data.indices.end());
    return Triangles(points, tris, scale);
}

void MeshCollider::Describe(Reflect<MeshCollider>& r) {
    r.base<Collider>()
        .field("mesh", &MeshCollider::mesh_)
        .field("size", &MeshCollider::size_)
        .field("segments", &MeshCollider::segments_)
        .field("convex", &MeshCollider::convex_)
        .field("vertices", &MeshCollider::vertices_)
        .field("triangles", &MeshCollider::triangles_);
}
RR_REGISTER(MeshCollider)

}  // namespace rr
