/*
 * Lays text out into glyph quads in screen pixels and replays them until something they depend on
 * changes. Populate picks the font, scales the size to real pixels and compares the inputs with
 * those of the kept layout. Only on a difference does it break lines, align them and fetch glyphs;
 * the quads are then emitted with the current colour either way.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace rr {
namespace {

// Horizontal and vertical placement, 0 start, 0.5 middle, 1 end.
glm::vec2 AlignmentOf(const std::string& a, const std::string& who) {
    // The y fractions count downward from the top, matching screen coordinates, so the Lower names
    // have 1.
    static const std::pair<const char*, glm::vec2> kNames[] = {
        {"UpperLeft", {0, 0}},   {"UpperCenter", {0.5f, 0}},   {"UpperRight", {1, 0}},
        {"MiddleLeft", {0, 0.5f}}, {"MiddleCenter", {0.5f, 0.5f}}, {"MiddleRight", {1, 0.5f}},
        {"LowerLeft", {0, 1}},   {"LowerCenter", {0.5f, 1}},   {"LowerRight", {1, 1}},
    };
    for (const auto& [name, v] : kNames)
        if (a == name) return v;
    // Only the first unknown name in the whole program is logged; each one is laid out as
    // UpperLeft.
    static bool told = false;
    if (!told) Log::Error("ui: text " + who + " has unknown alignment \"" + a + "\"");
    told = true;
    return {0, 0};
}

}  // namespace

Font* Text::resolvedFont() const {
    // A font that is named but gives nothing falls through to the default as well.
    if (!font.path.empty())
        if (Font* f = font.get()) return f;
    if (!defaultFont_) defaultFont_ = Font::Default();
    return defaultFont_.get();
}

glm::vec2 Text::Measure(float width) const {
    Font* f = resolvedFont();
    if (!f) return {0, 0};
    // Uses the unscaled fontSize, so the result is in canvas units. The wrap field is not
    // consulted; only the width argument decides.
    const TextLayout l = LayoutText(*f, text_, fontSize, width, lineSpacing);
    return {l.width, l.height};
}

void Text::Populate(UiPaint& paint) {
    Font* f = resolvedFont();
    if (!f || text_.empty()) return;
    // Font size 14 on a canvas scaled by 1.5 is laid out at 21 pixels. The lower bound keeps a
    // tiny scale from asking for size 0.
    const int px = std::clamp(int(std::lround(float(fontSize) * paint.scale)), 1, Font::kMaxPixels);
    const UiRect& r = paint.rect;
    Laid& l = laid_;
    // The rectangle's position counts too, because the kept quads hold absolute screen positions.
    // Colour is absent on purpose of reuse: it is applied when the quads are emitted, so a tint
    // change needs no new layout.
    if (l.font != f || l.px != px || l.text != text_ || l.rect.x != r.x || l.rect.y != r.y || l.rect.w != r.w ||
        l.rect.h != r.h || l.lineSpacing != lineSpacing || l.wrap != wrap || l.alignment != alignment ||
        l.atlasResets != Font::atlasResets()) {
        const unsigned resets = Font::atlasResets();
        const TextLayout layout = LayoutText(*f, text_, px, wrap ? r.w : 0.f, lineSpacing);
        const glm::vec2 align = AlignmentOf(alignment, name());
        l.quads.clear();
        // The free height is shared out by align.y: a 50 pixel box at y 100 with 20 pixels of text
        // and ascent 15 puts a Lower baseline at 100 + 30 + 15 = 145. Rounding here and per line
        // keeps baselines on whole pixels.
        float baseline = std::round(r.y + (r.h - layout.height) * align.y + layout.ascent);
        for (const TextLine& line : layout.lines) {
            const float left = std::round(r.x + (r.w - line.width) * align.x);
            for (const auto& [cp, x] : line.glyphs) {
                const Font::Glyph g = f->GetGlyph(cp, px);
                // A glyph without width needs no quad; later glyphs keep their places, since x
                // comes from the layout.
                if (g.size.x <= 0) continue;
                const glm::vec2 p0(std::round(left + x) + float(g.offset.x), baseline + float(g.offset.y));
                l.quads.push_back({p0, p0 + glm::vec2(g.size), g.uv0, g.uv1});
            }
            baseline += std::round(layout.lineHeight);
        }
        // The count from before: an atlas that started again while this was laid out leaves
        // stale glyph places, so the rebuild the UI runs then lays it out again.
        l.font = f;
        l.px = px;
        l.text = text_;
        l.rect = r;
        l.lineSpacing = lineSpacing;
        l.wrap = wrap;
        l.alignment = alignment;
        l.atlasResets = resets;
    }
    const uint32_t rgba = PackColor(drawColor());
    const Texture* atlas = f->atlas();
    for (const Laid::Quad& q : l.quads) paint.out.Quad(atlas, true, q.p0, q.p1, q.uv0, q.uv1, rgba);
}

void Text::Describe(Reflect<Text>& r) {
    r.base<Graphic>()
        .field("text", &Text::text_)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .method("SetText", &Text::SetText);
}
RR_REGISTER(Text)

}  // namespace rr
