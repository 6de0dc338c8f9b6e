/*
 * Exposes the shape fields on top of Renderer's own and keeps the built shape until one of them
 * changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"

namespace rr {

void MeshRenderer::Describe(Reflect<MeshRenderer>& r) {
    r.base<Renderer>()
        .field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size)
        .field("segments", &MeshRenderer::segments);
}
RR_REGISTER(MeshRenderer)

const SharedMesh& MeshRenderer::shape() const {
    if (mesh != shapeKind_ || size != shapeSize_ || segments != shapeSegments_) {
        shape_ = SharedUnitMesh(mesh, size, segments);
        // Compared before shapeKind_ is updated, so an unknown kind is logged once, not again when
        // only size or segments change.
        if (!shape_.mesh && mesh != shapeKind_) Log::Error("MeshRenderer on " + name() + ": no mesh kind \"" + mesh + "\"");
        shapeKind_ = mesh;
        shapeSize_ = size;
        shapeSegments_ = segments;
    }
    return shape_;
}

}  // namespace rr
