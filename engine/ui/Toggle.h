#pragma once
// An on/off switch (sound on, music on, a choice in a row of options). In a group, turning one
// on turns the others off.
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace rr {

class ToggleGroup;

class Toggle : public Selectable {
    RR_TYPE(Toggle)
public:
    bool isOn = false;          ///< the state shown
    Ref<Graphic> graphic;       ///< shown only while on (the tick)
    Ref<ToggleGroup> group;     ///< at most one on at a time within the group
    Bindings onValueChanged;    ///< gets the new state where a binding has no constant

    /// Sets the state; tells the bindings when it changed.
    void SetIsOn(bool on);
    /// Sets the state without telling anyone (loading saved settings into the screen).
    void SetIsOnWithoutNotify(bool on);

    /// Presses, releases and taps.
    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    /// A tap flips it.
    void OnPointerClick(const PointerEventData& e) override;
    /// Joins its group.
    void OnEnable() override;
    /// Leaves its group.
    void OnDisable() override;
    /// Tint, and the on-graphic shown or hidden.
    void Refresh() override;

private:
    void Set(bool on, bool notify);
};

/// Keeps one toggle of its members on (or none, when switching off is allowed).
class ToggleGroup : public Component {
    RR_TYPE(ToggleGroup)
public:
    bool allowSwitchOff = false;  ///< tapping the one that is on may turn it off

    /// The members that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every other member off, telling them.
    void NotifyToggleOn(Toggle* on);
    /// Adds a member (a toggle does this when enabled); one arriving on gives way to one already on.
    void Register(Toggle* t);
    /// Removes a member.
    void Unregister(Toggle* t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rr
