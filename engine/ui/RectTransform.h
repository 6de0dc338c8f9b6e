#pragma once
// Where a UI element sits inside its parent's rectangle, in canvas units (the 1280x720
// reference the canvas scales from). The usual meaning, y up as on a layout sheet:
//   anchorMin / anchorMax  fractions of the parent rect (0,0 bottom-left, 1,1 top-right) that the
//                          element's corners hang from; equal anchors pin a point, unequal stretch;
//   pivot                  the point of the element (0..1 of its own size) that the position and
//                          scale refer to;
//   anchoredPosition       the pivot's offset from the anchor point, in units;
//   sizeDelta              size in units, added to the anchors' spread when they stretch.
// The object's Transform local scale (x, y) scales the element and its children about the pivot.
// The canvas computes the screen rectangle (pixels, origin top-left) every frame.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBuilder.h"

namespace rr {

class RectTransform : public Component {
    RR_TYPE(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  ///< fraction of the parent rect, y up
    glm::vec2 anchorMax{0.5f, 0.5f};  ///< fraction of the parent rect, y up
    glm::vec2 pivot{0.5f, 0.5f};      ///< fraction of the own rect, y up
    glm::vec2 anchoredPosition{0, 0}; ///< canvas units, y up
    glm::vec2 sizeDelta{100, 100};    ///< canvas units
    bool ignoreSafeArea = false;      ///< on a canvas's direct child: hang from the whole screen (backdrops)

    /// The rectangle on screen from the last layout, pixels, origin top-left.
    const UiRect& screenRect() const { return screen_; }
    /// The element's own size in canvas units from the last layout (before scale).
    glm::vec2 size() const { return size_; }
    /// Sets both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

private:
    friend class Canvas;
    UiRect screen_;
    glm::vec2 size_{0, 0};
};

}  // namespace rr
