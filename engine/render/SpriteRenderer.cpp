/*
 * Exposes the sprite picture, its size and the billboard switch to reflection, after the fields
 * inherited from Renderer.
 */
#include "engine/render/SpriteRenderer.h"

namespace rr {

void SpriteRenderer::Describe(Reflect<SpriteRenderer>& r) {
    r.base<Renderer>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard);
}
RR_REGISTER(SpriteRenderer)

}  // namespace rr
