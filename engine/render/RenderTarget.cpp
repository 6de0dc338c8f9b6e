/*
 * Makes the texture on first request and resizes that same object afterwards, so whoever already
 * holds the pointer sees the new size and version.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace rr {

void RenderTarget::Describe(Reflect<RenderTarget>& r) {
    r.field("width", &RenderTarget::width).field("height", &RenderTarget::height);
}
RR_REGISTER(RenderTarget)

std::shared_ptr<Texture> RenderTarget::texture() {
    // The fields keep their values; only the texture is limited, so 0 gives 1 and 5000 gives 4096.
    const int w = std::clamp(width, 1, Texture::kMaxSide), h = std::clamp(height, 1, Texture::kMaxSide);
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->renderTarget = true;
    }
    if (texture_->width != w || texture_->height != h) {
        texture_->width = w;
        texture_->height = h;
        ++texture_->version;  // the back-end remakes its storage
    }
    return texture_;
}

}  // namespace rr
