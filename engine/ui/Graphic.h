#pragma once
// Base of everything a canvas draws (images, raw images, text): a colour, whether taps stop
// on it, and a tint the controls apply for their pressed and disabled looks.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBuilder.h"

namespace rr {

/// What a graphic needs to draw itself.
struct UiPaint {
    UiBuilder& out;
    UiRect rect;        ///< its screen rectangle, pixels
    float scale = 1;    ///< pixels per canvas unit
};

class Graphic : public Component {
    RR_TYPE(Graphic)
public:
    glm::vec4 color{1, 1, 1, 1};  ///< RGBA 0..1
    bool raycastTarget = true;    ///< taps stop on it (and reach the control it belongs to)

    /// Adds its triangles for this frame.
    virtual void Populate(UiPaint& paint) = 0;

    /// Multiplies the colour; set by the control that owns this graphic.
    void SetTint(const glm::vec4& t) { tint_ = t; }
    const glm::vec4& tint() const { return tint_; }
    /// The colour to draw with: colour times tint.
    glm::vec4 drawColor() const { return color * tint_; }
    /// The rectangle on screen from the last layout.
    const UiRect& screenRect() const { return rect_; }

private:
    friend class Canvas;
    glm::vec4 tint_{1, 1, 1, 1};
    UiRect rect_;
};

}  // namespace rr
