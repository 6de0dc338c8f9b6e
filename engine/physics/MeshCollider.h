#pragma once
// A collider from a mesh: a vertex and triangle list set in code or in the scene, or one of the
// procedural kinds the renderer draws ("box", "plane", "quad", "cylinder", "cone", "sphere",
// "capsule", "wedge"; `size` means what it means for a MeshRenderer). With neither, it takes the
// kind, size and segments of a MeshRenderer on the same object, so a ramp built from a wedge
// collides as a wedge.
//
// Convex: the hull of the points, which any body may carry. Not convex: the exact triangles,
// for static and kinematic use only; on a dynamic body the hull is used instead.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace rr {

class MeshCollider : public Collider {
    RR_TYPE(MeshCollider)
public:
    /// True: the hull of the points; false: the exact triangles (static and kinematic only).
    bool convex() const { return convex_; }
    /// Switches between hull and triangles.
    void SetConvex(bool on);
    /// A procedural kind and its size in metres (clears any vertex list).
    void SetKind(const std::string& kind, const glm::vec3& size = glm::vec3(1), int segments = 12);
    /// The procedural kind set on this collider, empty when it has a vertex list or borrows.
    const std::string& kind() const { return mesh_; }
    /// Vertices in the object's local frame, and three indices per triangle (counter-clockwise
    /// seen from outside; a convex hull ignores the triangles).
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    /// Bullet's shape for this collider at a world scale (engine-internal).
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;

private:
    /// The kind, size and segments this collider stands for (its own, or its MeshRenderer's).
    bool Source(std::string& kind, glm::vec3& size, int& segments) const;

    std::string mesh_;
    glm::vec3 size_{1};
    int segments_ = 12;
    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace rr
