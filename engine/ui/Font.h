#pragma once
// TrueType fonts through stb_truetype, with the glyphs the UI has drawn kept in one atlas
// texture per font (coverage in alpha), and the line layout text uses: UTF-8, line breaks,
// word wrap.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace rr {

class Font {
public:
    /// Frees the font data and its atlas.
    ~Font();
    /// Fonts are shared, never copied.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A font file named by its path under content/, cached; nullptr with an error line when it
    /// cannot be read. (Asset<Font> loads through this.)
    static std::shared_ptr<Font> Load(const std::string& path);
    /// A font file at a path on disk, cached; nullptr with an error line when it cannot be read.
    static std::shared_ptr<Font> LoadFile(const std::string& file);
    /// The font text uses unless told otherwise: the file SetDefaultPath chose, else DejaVu Sans.
    static std::shared_ptr<Font> Default();
    /// Where the default font is read from.
    static std::string DefaultPath();
    /// Chooses the default font's file (the app passes $RICKSHAW_FONT); empty: DejaVu Sans.
    static void SetDefaultPath(std::string file);

    /// One glyph at one pixel size; positions relative to the pen on the baseline, y down.
    struct Glyph {
        float advance = 0;       ///< pixels to the next pen position
        glm::ivec2 offset{0};    ///< top-left of the bitmap from the pen
        glm::ivec2 size{0};      ///< bitmap size in pixels (0 for blanks)
        glm::vec2 uv0{0}, uv1{0};
    };
    /// The glyph for a code point at `px` pixels per em, rendered into the atlas on first use.
    const Glyph& GetGlyph(uint32_t codepoint, int px);
    /// Extra advance between two code points, pixels.
    float Kern(uint32_t a, uint32_t b, int px) const;
    /// Baseline below the top of a line, pixels.
    float ascent(int px) const;
    /// Baseline to baseline, pixels.
    float lineHeight(int px) const;
    /// Coverage in alpha, white colour; changes as glyphs are added.
    const Texture* atlas() const { return atlas_.get(); }
    /// Counts how often any atlas was full and started again; text drawn with the old contents
    /// must be drawn again.
    static unsigned atlasResets();
    /// How much of the atlas's height the glyph rows take, 0..1.
    float atlasFill() const { return float(shelfY_ + shelfH_) / float(atlas_->height); }

    /// Largest pixel size drawn; bigger asks are drawn at this size.
    static constexpr int kMaxPixels = 256;

private:
    float Scale(int px) const;
    Font() = default;
    struct Impl;
    bool Place(int w, int h, glm::ivec2& at);
    void ResetAtlas();
    void ReserveSolid();

    std::unique_ptr<Impl> impl_;
    std::vector<unsigned char> data_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    // Kerning in font units per pair of code points: looking it up in the font's tables costs
    // far more than the hash, and the HUD asks for the same pairs every frame.
    mutable std::unordered_map<uint64_t, int> kerns_;
    // Pixels per font unit at each pixel size, worked out once.
    mutable float scales_[kMaxPixels + 1] = {};
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

/// One laid-out line: its width and each code point with its pen position.
struct TextLine {
    float width = 0;
    std::vector<std::pair<uint32_t, float>> glyphs;
};

/// Text broken into lines at one pixel size.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;       ///< the widest line, pixels
    float height = 0;      ///< lines times line height, pixels
    float lineHeight = 0;
    float ascent = 0;
};

/// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// Lays out text in pixels. Breaks at '\n' and, when `wrapWidth` > 0, between words so no line
/// is wider than that; a word wider than a whole line is broken between its letters.
TextLayout LayoutText(Font& font, std::string_view utf8, int px, float wrapWidth, float lineSpacing = 1);

}  // namespace rr
