/*
 * Lists, for each test component, the field names that reflection exposes and the members they
 * reach, then registers the type. FancyPanel first names Panel as its base and then adds only its
 * own field, so the pair can be used for lookup by base or derived type.
 */
#include "tests/engine/scene/SceneParts.h"

namespace rr::test {

void Panel::Describe(Reflect<Panel>& r) { r.field("caption", &Panel::caption).field("type", &Panel::type); }
RR_REGISTER(Panel)

void FancyPanel::Describe(Reflect<FancyPanel>& r) { r.base<Panel>().field("glow", &FancyPanel::glow); }
RR_REGISTER(FancyPanel)

int& Gadget::Live() {
    // Shared by all Gadgets: the reference lets the constructor and destructor change this one
    // counter.
    static int n = 0;
    return n;
}

void Gadget::Describe(Reflect<Gadget>& r) {
    r.field("on", &Gadget::on)
        .field("count", &Gadget::count)
        .field("speed", &Gadget::speed)
        .field("title", &Gadget::title)
        .field("size", &Gadget::size)
        .field("offset", &Gadget::offset)
        .field("tint", &Gadget::tint)
        .field("turn", &Gadget::turn)
        .field("steps", &Gadget::steps)
        .field("points", &Gadget::points)
        .field("words", &Gadget::words)
        .field("target", &Gadget::target)
        .field("panel", &Gadget::panel)
        .field("panels", &Gadget::panels)
        .field("onClick", &Gadget::onClick);
}
RR_REGISTER(Gadget)

}  // namespace rr::test
