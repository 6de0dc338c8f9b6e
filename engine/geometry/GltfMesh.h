#pragma once
// Meshes from glTF 2.0 files (.gltf with its buffers beside it, or .glb), so that a model made
// in a modelling tool can stand in for a shape built in code. Only the triangles are read: their
// positions, normals (flat ones are made where a file has none) and texture coordinates, placed
// by the node transforms of the file's scene and merged into one mesh. Pictures, materials,
// skins and animations are left out.
#include <string>

#include "engine/geometry/Mesh.h"

namespace rr {

/// What a glTF file gave: its triangles as one mesh, or, with no triangles, why.
struct GltfImport {
    MeshData mesh;
    std::string error;  ///< empty when the mesh was read
};

/// Reads `path`. Its buffers must be embedded or lie in the file's own folder or below it.
GltfImport ImportGltf(const std::string& path);

/// The mesh of `path`, read once and kept for the whole run like the shared unit meshes; null
/// with the reason in `why` when the file gives no triangles (asked again, the same answer).
const MeshData* SharedGltfMesh(const std::string& path, std::string* why);

/// True for a mesh name that names a glTF file (ends in .gltf or .glb) rather than a kind.
bool IsGltfName(std::string_view name);

}  // namespace rr
