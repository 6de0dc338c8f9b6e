/*
 * Switches toggles on and off and keeps the members of a group exclusive. State changes from taps
 * and code pass through Set, which asks the group whether switching off is allowed and has it turn
 * the others off. Toggles join their group when enabled and leave it when disabled, so the group's
 * list follows what is live.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace rr {

void Toggle::Set(bool on, bool notify) {
    // Setting the present state again does nothing, so bindings that set each other's toggles to
    // the same state come to rest.
    if (on == isOn) return;
    ToggleGroup* g = group.get();
    // In a group that must keep one on, the one that is on stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() <= 1) return;
    // The state is stored before the group and the bindings run, so code they call already sees
    // the new one.
    isOn = on;
    if (on && g) g->NotifyToggleOn(this);
    Refresh();
    if (notify) InvokeBindings(onValueChanged, Value(isOn));
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    // Joining may switch this toggle off, so Refresh comes last to show the final state.
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) g->Register(this);
    Refresh();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::Refresh() {
    Selectable::Refresh();
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::Describe(Reflect<Toggle>& r) {
    r.base<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn);
}
RR_REGISTER(Toggle)

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    // A member that is on but disabled or on an inactive object does not count.
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Walks a copy, because a binding run below may enable or disable toggles and so change
    // toggles_.
    for (const auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get(); t && t != on && t->isOn) {
            // Written directly, since Set could refuse to switch off the last active toggle.
            t->isOn = false;
            t->Refresh();
            InvokeBindings(t->onValueChanged, Value(false));
        }
}

void ToggleGroup::Register(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.emplace_back(t);
    // A second member that arrives switched on gives way to the one already on.
    if (t->isOn)
        for (Toggle* other : ActiveToggles())
            if (other != t) {
                // Gives way without running onValueChanged, unlike a switch-off through
                // NotifyToggleOn.
                t->isOn = false;
                break;
            }
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out references that no longer lead to a toggle.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r.get() || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::Describe(Reflect<ToggleGroup>& r) { r.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }
RR_REGISTER(ToggleGroup)

}  // namespace rr
