#pragma once
// A textured quad in the world: map icons that the minimap camera sees from above, markers.
// Camera-facing (billboard) or flat in the object's XY plane facing -Z like a quad (turn the
// object 90 degrees about X to lay the icon on the ground, face up). Always blended by alpha.
#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace rr {

class SpriteRenderer : public Renderer {
    RR_TYPE(SpriteRenderer)
public:
    SpriteRenderer() { castShadows = receiveShadows = false; }

    Asset<Texture> sprite;         ///< the icon; none draws the tint as a plain square
    glm::vec2 size{1, 1};          ///< metres
    bool billboard = false;        ///< true: always faces the camera drawing it

    /// Shows another picture (a route pointer taking its map point's icon).
    void SetSprite(std::shared_ptr<Texture> t) { sprite.Set(std::move(t)); }
};

}  // namespace rr
