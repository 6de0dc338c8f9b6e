#pragma once
// A texture made at run time shown in a rectangle: a downloaded picture, or what a camera
// renders into (the minimap).
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace rr {

class RawImage : public Graphic {
    RR_TYPE(RawImage)
public:
    glm::vec4 uvRect{0, 0, 1, 1};  ///< x, y, width, height of the texture shown, 0..1, top-left origin
    Ref<RenderTarget> renderTarget;  ///< shows what a camera draws into (wins over SetTexture)

    /// Shows this texture (nullptr: the flat colour).
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    /// What is shown: the render target's texture, else the one set.
    std::shared_ptr<Texture> texture() const;

    /// One quad showing the uvRect of the texture.
    void Populate(UiPaint& paint) override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace rr
