#pragma once
// A push button: calls its bindings when tapped (down and up on it), and tells code while it
// is held, which is how the on-screen driving pedals and arrows are read.
#include <functional>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace rr {

class Button : public Selectable {
    RR_TYPE(Button)
public:
    Bindings onClick;        ///< a tap: down and up on this button
    Bindings onPointerDown;  ///< a pointer went down on it
    Bindings onPointerUp;    ///< that pointer came up, wherever it is

    /// Code that wants to hear taps too (buttons made at run time).
    void AddClickListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    /// Acts as a tap would, if the button takes taps.
    void Click();

    /// Presses, releases and taps.
    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    /// A tap: Click().
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Pressed(const PointerEventData&) override;
    void Released(const PointerEventData&) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace rr
