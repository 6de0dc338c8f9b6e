#pragma once
// Fills a canvas's draw list: quads and fans in pixels, batched so that consecutive shapes with
// the same texture share one draw command.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"

namespace rr {

/// A rectangle on screen in pixels, origin top-left.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  ///< top-left corner and size
    /// Inclusive of the top-left edges, exclusive of the bottom-right ones.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    /// The middle point.
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    /// Top-left corner.
    glm::vec2 min() const { return {x, y}; }
    /// Bottom-right corner.
    glm::vec2 max() const { return {x + w, y + h}; }
};

/// 0..1 RGBA to the draw list's 0xRRGGBBAA.
uint32_t PackColor(const glm::vec4& c);

class UiBuilder {
public:
    /// Appends to `list`.
    explicit UiBuilder(UiDrawList& list) : list_(list) {}
    /// An axis-aligned quad from `p0` (top-left) to `p1`, with texture coordinates to match.
    void Quad(const Texture* tex, bool alphaOnly, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
              uint32_t rgba);
    /// A polygon drawn as a fan from its first vertex (convex, or a pie slice from its centre).
    void Fan(const Texture* tex, bool alphaOnly, const UiVertex* vertices, int count);
    /// The list being filled.
    UiDrawList& list() { return list_; }

private:
    // Picks the draw command the next vertices join; may move what follows to another texture's
    // solid point (plain colour beside text). Returns the uv plain colour must use, if any.
    const glm::vec2* Use(const Texture* tex, bool alphaOnly);
    UiDrawList& list_;
    size_t cmdFirstVertex_ = 0;  // the first vertex of the last command
};

}  // namespace rr
