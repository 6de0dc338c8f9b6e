#pragma once
// A value picked by dragging a handle along a track (volume, sensitivity). It places its fill
// and handle rects from the value every frame, and takes a press or a drag anywhere on it.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace rr {

/// Which way a slider or scrollbar grows: "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom".
struct SlideAxis {
    int axis = 0;          ///< 0 horizontal, 1 vertical
    bool reversed = false;  ///< grows right-to-left or top-to-bottom
    /// Reads a direction name; unknown names log once and read as LeftToRight.
    static SlideAxis Parse(const std::string& direction, const std::string& who);
    /// 0..1 along the axis for a screen point inside `r`.
    float Along(const UiRect& r, glm::vec2 screen) const;
    /// Sets anchors so that [from, to] along the axis is covered (y-up anchors).
    void Span(RectTransform& rt, float from, float to) const;
};

class Slider : public Selectable {
    RR_TYPE(Slider)
public:
    float minValue = 0;                     ///< value at the start of the track
    float maxValue = 1;                     ///< value at the end
    float value = 0;                        ///< kept within min..max
    bool wholeNumbers = false;              ///< rounds the value to integers
    std::string direction = "LeftToRight";  ///< see SlideAxis
    Ref<RectTransform> fillRect;            ///< stretched from the start to the value
    Ref<RectTransform> handleRect;          ///< sits at the value; its parent is the track
    Bindings onValueChanged;                ///< gets the new value where a binding has no constant

    /// Sets the value (clamped); tells the bindings when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between min and max.
    float normalizedValue() const;

    /// Presses, releases and drags.
    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    /// The value follows the pointer that pressed it.
    void OnDrag(const PointerEventData& e) override;
    /// Tint, and the fill and handle placed at the value.
    void Refresh() override;
    /// Clamps the value a scene file set.
    void Awake() override;

protected:
    void Pressed(const PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void FollowPointer(glm::vec2 screen);
};

}  // namespace rr
