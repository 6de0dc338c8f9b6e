#pragma once
// A procedural shape drawn with a material. Vehicles, houses, trees and roads are composed of
// these in prefabs (see Mesh.h for the kinds and what `size` means for each).
#include <string>

#include <glm/vec3.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/render/Renderer.h"

namespace rr {

class MeshRenderer : public Renderer {
    RR_TYPE(MeshRenderer)
public:
    std::string mesh = "box";   ///< a kind (see Mesh.h), or a .gltf/.glb file under the content folder
    glm::vec3 size{1, 1, 1};    ///< metres, per kind; a model file's scale
    int segments = 12;          ///< sides of round kinds

    /// The unit mesh and stretch for the current fields (null mesh for an unknown kind).
    const SharedMesh& shape() const;

private:
    const MeshData* ModelMesh() const;

    mutable SharedMesh shape_;
    mutable std::string shapeKind_;
    mutable glm::vec3 shapeSize_{0};
    mutable int shapeSegments_ = -1;
};

}  // namespace rr
