/*
 * Reflects the base fields that Image::Describe pulls in through base<Graphic>().
 */
#include "engine/ui/Graphic.h"

namespace rr {

void Graphic::Describe(Reflect<Graphic>& r) {
    // tint_ stays unreflected; the owning control sets it.
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}
RR_REGISTER(Graphic)

}  // namespace rr
