#pragma once
// How a surface looks. Materials are components on a "materials" object in the scene, so that
// renderers can name them by reference and scripts can swap them (the snow and green looks).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace rr {

class Material : public Component {
    RR_TYPE(Material)
public:
    glm::vec4 color{1, 1, 1, 1};          ///< base colour, multiplied with the texture
    Asset<Texture> texture;               ///< optional picture under content/
    bool lit = true;                      ///< false: shown at its own colour, no sun or lamps
    bool transparent = false;             ///< blended by alpha, drawn after every opaque thing
    glm::vec4 emission{0, 0, 0, 1};       ///< added light of its own (rgb), e.g. lamps and signs

    /// A small number that stays the same for this material while it lives (batch sorting).
    uint32_t id() const { return handle().index; }
};

}  // namespace rr
