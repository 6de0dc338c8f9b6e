#pragma once
// A line or a paragraph of text in its rectangle: UTF-8, a TrueType font, nine alignments,
// word wrap. Glyphs are drawn crisp at the canvas's real pixel size.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Reflect.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace rr {

class Text : public Graphic {
    RR_TYPE(Text)
public:
    Asset<Font> font;                    ///< font file under content/; empty: the default font
    int fontSize = 14;                   ///< canvas units per em
    /// "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
    /// "LowerLeft", "LowerCenter" or "LowerRight".
    std::string alignment = "UpperLeft";
    bool wrap = true;                    ///< break lines to fit the width; false lets them run on
    float lineSpacing = 1;               ///< times the font's own line height

    /// What it says, UTF-8.
    const std::string& text() const { return text_; }
    /// Changes what it says (reachable by name, so buttons can set labels).
    void SetText(std::string t) { text_ = std::move(t); }

    /// The size the text takes in canvas units, wrapped at `width` units (0: no wrapping).
    glm::vec2 Measure(float width = 0) const;
    /// The font drawn with: its own, or the default.
    Font* resolvedFont() const;

    /// One quad per visible glyph, from the font atlas.
    void Populate(UiPaint& paint) override;

private:
    // What the last Populate laid out, kept until the text, its size, its font, its rectangle or
    // the atlas changes: the HUD redraws the same labels every frame.
    struct Laid {
        Font* font = nullptr;
        std::string text;
        int px = 0;
        UiRect rect;
        float lineSpacing = 0;
        bool wrap = false;
        std::string alignment;
        unsigned atlasResets = 0;
        struct Quad {
            glm::vec2 p0, p1, uv0, uv1;
        };
        std::vector<Quad> quads;
    };
    std::string text_;
    Laid laid_;
    mutable std::shared_ptr<Font> defaultFont_;  // the default, looked up once
};

}  // namespace rr
