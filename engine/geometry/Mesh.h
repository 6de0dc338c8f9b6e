#pragma once
// The procedural shapes everything in the world is built from: boxes, planes, cylinders, cones,
// spheres, capsules, wedges and quads, and the rounder pieces vehicles, people and houses are
// made of. Flat where a thing is flat, smooth where it is round: faces that meet at a sharp edge
// (a box's sides, a cylinder's caps) each keep their own normal, while the sides of round things
// share theirs across the seam, so a tyre or a head reads as round at phone size.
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
//   roundbox  a box in the size box whose edges and corners are rounded (a fifth of the side)
//   ring      a flat ring lying in XZ, axis Y: outer diameter size.x (and size.z), thickness
//             size.y; the rim is a fifth of the diameter wide (a steering wheel)
//   tyre      a tyre of outer diameter size.x (and size.z), width size.y, axis Y: rounded
//             shoulders, a flat tread and a hole of 0.6 of the diameter where the rim sits
//   arch      a canopy or awning: an arched shell spanning size.x, rising size.y from its open
//             bottom, running size.z along Z
// `segments` is the number of sides around round shapes (clamped to 3..64).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
    std::vector<glm::vec4> colors;  ///< one per vertex, times the tint (a merged mesh's parts); empty: white
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    float radius = 0;               ///< bounding sphere about the origin
    uint32_t id = 0;                ///< 1.. for the shared unit meshes, 0 for built copies
    /// The renderer back-end's cache of its upload (its mesh slot + 1; 0: not uploaded). Drawing
    /// a mesh does not change it, so the back-end fills this in through a const one.
    mutable uint32_t gpuHandle = 0;
};

/// A point of a turned or extruded outline, in metres.
using Outline = std::vector<glm::vec2>;

/// Turns `profile` (points (radius, y), from the bottom up; repeat the first point to close a
/// loop) around the Y axis in `segments` sides. Outline corners sharper than `creaseDegrees` stay
/// sharp; gentler ones are shaded smooth.
MeshData Lathe(const Outline& profile, int segments, float creaseDegrees = 50);

/// Extrudes the closed `outline` (points (x, y), counter-clockwise seen from +Z; it may be
/// concave) along Z from -depth/2 to +depth/2, with flat caps. Corners as for `Lathe`.
MeshData Extrude(const Outline& outline, float depth, float creaseDegrees = 50);

/// True for the kinds above.
bool IsMeshKind(std::string_view kind);

/// Recomputes the bounds and the bounding radius from the vertices.
void FitBounds(MeshData& m);

/// A fresh id for a mesh kept for the whole run (the unit meshes, imported models): the
/// renderer sorts its draws by it.
uint32_t NewSharedMeshId();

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
