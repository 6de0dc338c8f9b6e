#pragma once
// A picture a camera draws into instead of the screen (the minimap), shown by the UI's raw
// image. The texture is made on first use and again when the size fields change; its pixels live
// on the GPU, top row first like any other texture.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace rr {

class RenderTarget : public Component {
    RR_TYPE(RenderTarget)
public:
    int width = 256;   ///< pixels
    int height = 256;  ///< pixels

    /// The texture to draw into or show; never null (sizes are clamped to 1..Texture::kMaxSide).
    std::shared_ptr<Texture> texture();

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace rr
