#pragma once
// The procedural shapes everything in the world is built from: boxes, planes, cylinders, cones,
// spheres, capsules, wedges and quads. Flat-shaded: every triangle has its own three vertices and
// its face normal, so low-poly shapes read as facets, not as smooth blobs.
//
// Shapes are centred on the object's origin, in metres, Y up, forward +Z:
//   box       size.x by size.y by size.z
//   plane     size.x by size.z, lying in XZ, facing +Y (one-sided)
//   quad      size.x by size.y, standing in XY, facing -Z (towards a camera looking along +Z)
//   cylinder  diameter size.x (and size.z), height size.y, axis Y
//   cone      base diameter size.x (and size.z) at the bottom, apex at the top, height size.y
//   sphere    diameters size.x, size.y, size.z
//   capsule   diameter size.x, total height size.y (never less than the diameter), axis Y
//   wedge     a ramp in the size box: full bottom, upright back face at +Z, slope rising from
//             the bottom front edge (-Z) to the top back edge (+Z)
//   ring      a flat ring lying in XZ, axis Y: outer diameter size.x (and size.z), thickness
//             size.y; the rim is a fifth of the diameter wide
// `segments` is the number of sides around round shapes (clamped to 3..64).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rr {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

/// Triangles with their face normals; bounds are for culling.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise seen from outside
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    float radius = 0;               ///< bounding sphere about the origin
    uint32_t id = 0;                ///< 1.. for the shared unit meshes, 0 for built copies
    /// The renderer back-end's cache of its upload (its mesh slot + 1; 0: not uploaded). Drawing
    /// a mesh does not change it, so the back-end fills this in through a const one.
    mutable uint32_t gpuHandle = 0;
};

/// True for the kinds above.
bool IsMeshKind(std::string_view kind);

/// The shape at its full size (physics builds its collision shapes from this).
MeshData BuildMesh(std::string_view kind, const glm::vec3& size, int segments = 12);

/// What the renderer draws for a shape: one shared unit mesh per kind and segment count, and
/// the scale that stretches it to `size`. Capsules keep their round ends by sharing a mesh per
/// height-to-diameter ratio and scaling uniformly. Null for an unknown kind.
struct SharedMesh {
    const MeshData* mesh = nullptr;
    glm::vec3 scale{1};
};
SharedMesh SharedUnitMesh(std::string_view kind, const glm::vec3& size, int segments = 12);

}  // namespace rr
