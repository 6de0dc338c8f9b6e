#pragma once
// A scroll position picked by dragging a handle whose length shows how much of the content is
// in view.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"

namespace rr {

class Scrollbar : public Selectable {
    RR_TYPE(Scrollbar)
public:
    float value = 0;                        ///< 0..1 along the track
    float size = 0.2f;                      ///< the handle's length, 0..1 of the track
    std::string direction = "LeftToRight";  ///< see SlideAxis
    Ref<RectTransform> handleRect;          ///< its parent is the track
    Bindings onValueChanged;                ///< gets the new value where a binding has no constant

    /// Sets the value (clamped to 0..1); tells the bindings when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    /// Presses, releases and drags.
    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    /// The handle follows the pointer that pressed it.
    void OnDrag(const PointerEventData& e) override;
    /// Tint, and the handle placed at the value.
    void Refresh() override;

protected:
    void Pressed(const PointerEventData& e) override;

private:
    void FollowPointer(glm::vec2 screen);
    float grab_ = 0;  // where along the handle it was taken, in pixels from its centre
};

}  // namespace rr
