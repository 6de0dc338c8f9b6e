#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"

namespace rr {
namespace {

UiRect FitAspect(UiRect r, const Texture* tex) {
    if (!tex || tex->width <= 0 || tex->height <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float want = float(tex->width) / float(tex->height);
    if (r.w / r.h > want) {
        const float w = r.h * want;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    const float h = r.w / want;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

void Image::Populate(UiPaint& paint) {
    const Texture* tex = sprite.get();
    const uint32_t rgba = PackColor(drawColor());
    UiRect r = preserveAspect ? FitAspect(paint.rect, tex) : paint.rect;
    if (type != "Filled") {
        paint.out.Quad(tex, false, r.min(), r.max(), {0, 0}, {1, 1}, rgba);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    if (fillMethod == "Horizontal") {
        const float w = r.w * amount;
        if (fillOrigin == 1) {
            r.x += r.w - w;
            uv0.x = 1 - amount;
        } else {
            uv1.x = amount;
        }
        r.w = w;
    } else if (fillMethod == "Vertical") {
        const float h = r.h * amount;
        if (fillOrigin == 1) {  // from the top down
            uv1.y = amount;
        } else {
            r.y += r.h - h;
            uv0.y = 1 - amount;
        }
        r.h = h;
    } else if (fillMethod == "Radial360") {
        Radial(paint, tex, r, rgba);
        return;
    } else {
        static bool told = false;
        if (!told) Log::Error("ui: image " + name() + " has unknown fill method \"" + fillMethod + "\"");
        told = true;
    }
    paint.out.Quad(tex, false, r.min(), r.max(), uv0, uv1, rgba);
}

// A fan from the centre over the swept part of the rectangle. Angles are taken in the unit
// square the rectangle maps onto, so a quarter turn always covers a quarter of the rectangle.
void Image::Radial(UiPaint& paint, const Texture* tex, UiRect r, uint32_t rgba) const {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount >= 1) {
        paint.out.Quad(tex, false, r.min(), r.max(), {0, 0}, {1, 1}, rgba);
        return;
    }
    // Start direction in the square, y up: bottom, right, top, left.
    static const float kStart[4] = {-0.25f * kTurn, 0, 0.25f * kTurn, 0.5f * kTurn};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = amount * kTurn;

    auto vertex = [&](glm::vec2 n) {  // n in [-1,1]^2, y up
        const glm::vec2 uv((n.x + 1) * 0.5f, (1 - n.y) * 0.5f);
        return UiVertex{{r.x + uv.x * r.w, r.y + uv.y * r.h}, uv, rgba};
    };
    auto edge = [&](float a) {  // where the ray at angle a leaves the square
        const glm::vec2 d(std::cos(a), std::sin(a));
        return d / std::max(std::fabs(d.x), std::fabs(d.y));
    };

    UiVertex v[8];
    int n = 0;
    v[n++] = vertex({0, 0});
    v[n++] = vertex(edge(start));
    // Corners sit at 45 degrees plus quarter turns; take those strictly inside the sweep.
    std::vector<float> inside;
    for (int i = 0; i < 4; ++i) {
        const float corner = (0.125f + 0.25f * float(i)) * kTurn;
        const float along = std::fmod(dir * (corner - start) + 2 * kTurn, kTurn);
        if (along > 0 && along < sweep) inside.push_back(along);
    }
    std::sort(inside.begin(), inside.end());
    for (float along : inside) v[n++] = vertex(edge(start + dir * along));
    v[n++] = vertex(edge(start + dir * sweep));
    paint.out.Fan(tex, false, v, n);
}

void Image::Describe(Reflect<Image>& r) {
    r.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}
RR_REGISTER(Image)

}  // namespace rr
