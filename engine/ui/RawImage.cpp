/*
 * Draws a texture as one tinted quad, looking up at each paint whether a render target or the
 * texture set from code supplies it.
 */
#include "engine/ui/RawImage.h"

namespace rr {

std::shared_ptr<Texture> RawImage::texture() const {
    if (RenderTarget* t = renderTarget.get()) return t->texture();
    return texture_;
}

void RawImage::Populate(UiPaint& paint) {
    const UiRect& r = paint.rect;
    // The far corner is origin plus size: uvRect {0.5, 0, 0.5, 1} shows u from 0.5 to 1.
    paint.out.Quad(texture().get(), false, r.min(), r.max(), {uvRect.x, uvRect.y},
                   {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, PackColor(drawColor()));
}

void RawImage::Describe(Reflect<RawImage>& r) { r.base<Graphic>().field("uvRect", &RawImage::uvRect).field("renderTarget", &RawImage::renderTarget); }
RR_REGISTER(RawImage)

}  // namespace rr
