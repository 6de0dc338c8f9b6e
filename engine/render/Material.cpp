/*
 * Exposes a material's colour, texture, lit and transparent switches and emission to reflection
 * under their text names.
 */
#include "engine/render/Material.h"

namespace rr {

void Material::Describe(Reflect<Material>& r) {
    r.field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("lit", &Material::lit)
        .field("transparent", &Material::transparent)
        .field("emission", &Material::emission);
}
RR_REGISTER(Material)

}  // namespace rr
