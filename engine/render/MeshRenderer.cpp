/*
 * Resolves the mesh name, size and segments into a shared mesh and stretch on demand: shape()
 * looks the mesh up again only when a field differs from the values it last resolved.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/geometry/GltfMesh.h"

namespace rr {

void MeshRenderer::Describe(Reflect<MeshRenderer>& r) {
    r.base<Renderer>()
        .field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size)
        .field("segments", &MeshRenderer::segments);
}
RR_REGISTER(MeshRenderer)

// A model file below the content folder; a bad one (or one outside it) is logged once and not drawn.
const MeshData* MeshRenderer::ModelMesh() const {
    std::string why;
    const auto path = ContentPath(ContentDir(), mesh, &why);
    const MeshData* m = path ? SharedGltfMesh(path->string(), &why) : nullptr;
    if (!m && mesh != shapeKind_) Log::Error("MeshRenderer on " + name() + ": model \"" + mesh + "\" not drawn: " + why);
    return m;
}

const SharedMesh& MeshRenderer::shape() const {
    if (mesh != shapeKind_ || size != shapeSize_ || segments != shapeSegments_) {
        if (IsGltfName(mesh)) {
            // For a model file, size is the stretch as it stands, and segments plays no part.
            shape_ = {ModelMesh(), size};
        } else {
            shape_ = SharedUnitMesh(mesh, size, segments);
            if (!shape_.mesh && mesh != shapeKind_) Log::Error("MeshRenderer on " + name() + ": no mesh kind \"" + mesh + "\"");
        }
        // Must follow the lookup, whose error checks compare with the previous name: resizing a
        // bad one retries it without logging again. Failures are remembered too, so an unchanged
        // bad name is not retried.
        shapeKind_ = mesh;
        shapeSize_ = size;
        shapeSegments_ = segments;
    }
    return shape_;
}

}  // namespace rr
