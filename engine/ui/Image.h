#pragma once
// A picture or a flat colour filling its rectangle, whole or partly (bars, round timers).
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace rr {

class Image : public Graphic {
    RR_TYPE(Image)
public:
    Asset<Texture> sprite;           ///< picture under content/; empty draws the flat colour
    std::string type = "Simple";     ///< "Simple" or "Filled"
    std::string fillMethod = "Horizontal";  ///< "Horizontal", "Vertical" or "Radial360"
    /// Where the fill grows from. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;            ///< 0..1 of the rectangle (of the turn, for radial)
    bool fillClockwise = true;       ///< radial direction
    bool preserveAspect = false;     ///< fit the picture inside the rect without stretching it

    /// A quad, or the filled part of one.
    void Populate(UiPaint& paint) override;
    /// Shows a picture made in code.
    void SetSprite(std::shared_ptr<Texture> t) { sprite.Set(std::move(t)); }

private:
    void Radial(UiPaint& paint, const Texture* tex, UiRect r, uint32_t rgba) const;
};

}  // namespace rr
