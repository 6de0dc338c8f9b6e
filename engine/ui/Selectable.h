#pragma once
// Base of the controls: whether it takes taps, which pointers hold it down, and the tint it
// gives its target graphic for the normal, pressed and disabled looks.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace rr {

class Selectable : public Component, public PointerHandler {
    RR_TYPE(Selectable)
public:
    bool interactable = true;          ///< false: taps are ignored (but still stop on it)
    Ref<Graphic> targetGraphic;        ///< tinted by state; empty: the graphic on this object
    glm::vec4 normalColor{1, 1, 1, 1};                ///< tint at rest
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};   ///< tint while held
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  ///< tint while not interactable

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// Held down by a pointer (from its press until its release), or by code.
    bool pressed() const { return forced_ || !pointers_.empty(); }
    /// Holds it down (or lets go) from code, as the driving controls and scenarios do; no
    /// pointer events are sent. A hold from code lasts until it is let go from code, or until
    /// a finger on this control next lifts (the player's own release ends it).
    void SetPressed(bool on) { forced_ = on; }

    /// Presses and releases.
    unsigned pointerEvents() const override { return kDown | kUp; }
    /// Held by that pointer, if it takes taps.
    void OnPointerDown(const PointerEventData& e) override;
    /// Let go by that pointer; also ends a hold from code.
    void OnPointerUp(const PointerEventData& e) override;
    /// Joins the controls brought up to date each frame.
    void OnEnable() override;
    /// Leaves them, letting go of any pointer.
    void OnDisable() override;

    /// Brings its look up to date (tint; the controls also place their parts). Runs every
    /// frame before the canvases lay out.
    virtual void Refresh();
    /// Every live control.
    static std::vector<Selectable*> All();

protected:
    /// True when this pointer's press was taken (and its release is therefore owed).
    bool Holds(int pointerId) const;
    /// Called after a press was taken and after its release, for the controls' own reaction.
    virtual void Pressed(const PointerEventData&) {}
    virtual void Released(const PointerEventData&) {}

private:
    std::vector<int> pointers_;
    bool forced_ = false;
};

}  // namespace rr
