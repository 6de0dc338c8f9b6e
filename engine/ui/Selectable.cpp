#include "engine/ui/Selectable.h"

#include <algorithm>

namespace rr {
namespace {

std::vector<Handle>& Live() {
    static std::vector<Handle> l;
    return l;
}

}  // namespace

void Selectable::OnEnable() { Live().push_back(handle()); }

void Selectable::OnDisable() {
    // A control that goes away mid-press is let go quietly: no release event is owed any more.
    pointers_.clear();
    forced_ = false;
    Live().erase(std::remove(Live().begin(), Live().end(), handle()), Live().end());
}

std::vector<Selectable*> Selectable::All() {
    std::vector<Selectable*> out;
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](Handle h) {
                                  auto* s = dynamic_cast<Selectable*>(Object::Lookup(h));
                                  if (s) out.push_back(s);
                                  return s == nullptr;
                              }),
               live.end());
    return out;
}

bool Selectable::Holds(int id) const { return std::find(pointers_.begin(), pointers_.end(), id) != pointers_.end(); }

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable() || Holds(e.pointerId)) return;
    pointers_.push_back(e.pointerId);
    Pressed(e);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    // A finger lifting off this control is the player letting go, whatever held it before: a
    // press set from code (a nitro pickup firing the nitro button) ends here too. That counts
    // for a finger that came down while the control took no taps, so it holds no pointer.
    forced_ = false;
    if (!Holds(e.pointerId)) return;
    pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), e.pointerId), pointers_.end());
    Released(e);
}

void Selectable::Refresh() {
    Graphic* g = targetGraphic.get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : pressed() ? pressedColor : normalColor);
}

void Selectable::Describe(Reflect<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
}
RR_REGISTER(Selectable)

}  // namespace rr
