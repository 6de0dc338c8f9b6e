/*
 * Runs a button's bindings and code listeners in answer to pointer events. A tap and a direct
 * Click() share one path: the interactable check, the onClick bindings, then the listeners in the
 * order they were added.
 */
#include "engine/ui/Button.h"

namespace rr {

void Button::Click() {
    if (!IsInteractable()) return;
    InvokeBindings(onClick);
    const auto listeners = listeners_;  // a listener may add another
    for (const auto& fn : listeners) fn();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }
void Button::Pressed(const PointerEventData&) { InvokeBindings(onPointerDown); }
void Button::Released(const PointerEventData&) { InvokeBindings(onPointerUp); }

void Button::Describe(Reflect<Button>& r) {
    r.base<Selectable>()
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .method("Click", &Button::Click);
}
RR_REGISTER(Button)

}  // namespace rr
