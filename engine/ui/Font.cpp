/*
 * Loads TrueType fonts, rasterises glyphs on demand into one atlas per font, and lays text out in
 * lines. GetGlyph is the centre: it measures a glyph, finds it room with Place, copies its
 * coverage into the atlas and remembers the result. When the atlas is full it is wiped and
 * refilled as glyphs are asked for again. LayoutText decodes UTF-8 and uses the same glyph
 * advances and kerning to place letters and choose line breaks.
 */
#include "engine/ui/Font.h"

#define STBTT_STATIC  // our own copy, private to this file
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kSolid = 3;  // side of the opaque block plain colour is drawn from
constexpr size_t kMaxFontBytes = 32u << 20;
// Counts over all fonts, not per font.
unsigned g_atlasResets = 0;

// Weak pointers: fonts are shared while somebody holds them, and the cache alone keeps none
// loaded.
std::map<std::string, std::weak_ptr<Font>>& Cache() {
    static std::map<std::string, std::weak_ptr<Font>> c;
    return c;
}

// The size fills the high 32 bits and the code point the low ones, so 'A' at 16 px and at 17 px
// are separate entries.
uint64_t Key(uint32_t cp, int px) { return uint64_t(uint32_t(px)) << 32 | cp; }

}  // namespace

struct Font::Impl {
    // Points into Font::data_ rather than copying it, so those bytes must not move or go away
    // while it is used.
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // px is the size of the em square, not the height from ascent to descent.
    float Scale(int px) const { return stbtt_ScaleForMappingEmToPixels(&info, float(px)); }
};

Font::~Font() = default;

unsigned Font::atlasResets() { return g_atlasResets; }

namespace {
std::string& ChosenDefaultFont() {
    static std::string file;
    return file;
}
}  // namespace

std::string Font::DefaultPath() {
    const std::string& chosen = ChosenDefaultFont();
    return chosen.empty() ? std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") : chosen;
}

void Font::SetDefaultPath(std::string file) { ChosenDefaultFont() = std::move(file); }

std::shared_ptr<Font> Font::Default() {
    // Kept for the whole run: every text without a font of its own draws with it.
    static std::shared_ptr<Font> keep;
    const std::string path = DefaultPath();
    static std::string keptPath;
    // A failed load leaves keep null, so the next call tries again.
    if (!keep || keptPath != path) {
        keep = LoadFile(path);
        keptPath = path;
    }
    return keep;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::string why;
    auto file = ContentPath(ContentDir(), path, &why);
    if (!file) {
        Log::Error("font \"" + path + "\": " + why);
        return nullptr;
    }
    return LoadFile(file->string());
}

std::shared_ptr<Font> Font::LoadFile(const std::string& file) {
    if (auto hit = Cache()[file].lock()) return hit;
    std::string why;
    auto bytes = ReadContentFile(file, &why, kMaxFontBytes);
    if (!bytes) {
        Log::Error("font " + file + ": " + why);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->data_.assign(bytes->begin(), bytes->end());
    f->impl_ = std::make_unique<Impl>();
    // Index 0 is the first face of a font collection, or the single face of a plain file. A
    // negative result means the data is not a font.
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->data_.data(), offset)) {
        Log::Error("font " + file + ": not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->lineGap);
    // Later writes touch just the fourth byte of a texel, the coverage. The other three keep the
    // value given here.
    f->atlas_ = Texture::Solid(kAtlasSize, kAtlasSize, 0xFFFFFF00u);
    f->atlas_->mipmaps = false;  // glyphs are drawn at the size they were rasterised
    f->ReserveSolid();
    Cache()[file] = f;
    return f;
}

float Font::Scale(int px) const {
    if (px < 1 || px > kMaxPixels) return impl_->Scale(px);
    float& s = scales_[px];
    // Zero marks a size not worked out yet. Sizes outside 1 to kMaxPixels have no slot and are
    // computed on each call.
    if (s == 0) s = impl_->Scale(px);
    return s;
}

float Font::ascent(int px) const { return float(impl_->ascent) * Scale(px); }

float Font::lineHeight(int px) const {
    // descent is negative below the baseline, so subtracting it adds height: ascent 1900, descent
    // -500 and gap 0 make 2400 font units.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * Scale(px);
}

float Font::Kern(uint32_t a, uint32_t b, int px) const {
    const uint64_t pair = uint64_t(a) << 32 | b;
    auto it = kerns_.find(pair);
    // Kept in unscaled font units, so one entry per pair serves all pixel sizes.
    if (it == kerns_.end()) it = kerns_.emplace(pair, stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))).first;
    return float(it->second) * Scale(px);
}

// Makes earlier results stale: references from GetGlyph die with the map, and copied uvs point at
// texels that will be reused. Code that keeps uvs can watch atlasResets() to know when to fetch
// them again.
void Font::ResetAtlas() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    for (size_t i = 3; i < atlas_->rgba.size(); i += 4) atlas_->rgba[i] = 0;
    // Must come right after the shelves are rewound, so the block lands in the corner before any
    // glyph does.
    ReserveSolid();
    ++atlas_->version;
    ++g_atlasResets;
}

// A 3x3 block of full coverage in the first corner, sampled at its middle texel: plain colour
// drawn from there is exactly the colour (filtering meets only full texels), so panels and the
// text on them share one draw call.
void Font::ReserveSolid() {
    glm::ivec2 at;
    if (!Place(kSolid + 1, kSolid + 1, at)) return;
    for (int y = 0; y < kSolid; ++y)
        for (int x = 0; x < kSolid; ++x) atlas_->rgba[(size_t(at.y + y) * kAtlasSize + size_t(at.x + x)) * 4 + 3] = 255;
    // At (0, 0) this is 1.5 / 1024 on both axes, the centre of the block's middle texel.
    atlas_->solidUv = (glm::vec2(at) + glm::vec2(kSolid * 0.5f)) / float(kAtlasSize);
}

// Rows of glyphs packed left to right, a new row when one is full.
bool Font::Place(int w, int h, glm::ivec2& at) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    // With shelfX_ at 1000, a width of 30 would reach 1030, past 1024, so a new row starts below
    // the tallest item of this one.
    if (shelfX_ + w > kAtlasSize) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) return false;
    at = {shelfX_, shelfY_};
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp, int px) {
    // Clamped before the key is made, so out-of-range sizes share the entry of the nearest allowed
    // size.
    px = std::clamp(px, 1, kMaxPixels);
    if (auto it = glyphs_.find(Key(cp, px)); it != glyphs_.end()) return it->second;

    const stbtt_fontinfo& info = impl_->info;
    const float scale = Scale(px);
    // A code point the font lacks gives index 0, the font's missing-glyph shape, so it still has
    // an advance.
    const int index = stbtt_FindGlyphIndex(&info, int(cp));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = float(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Blank glyphs such as the space have an empty box. They take no atlas room but are cached for
    // their advance.
    if (w > 0 && h > 0) {
        glm::ivec2 at;
        if (!Place(w + 1, h + 1, at)) {  // one pixel apart so filtering does not bleed
            ResetAtlas();
            if (!Place(w + 1, h + 1, at)) return glyphs_[Key(cp, px)] = g;  // too big for any atlas
        }
        std::vector<unsigned char> bitmap(size_t(w) * size_t(h));
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, index);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                atlas_->rgba[(size_t(at.y + y) * kAtlasSize + size_t(at.x + x)) * 4 + 3] = bitmap[size_t(y * w + x)];
        ++atlas_->version;
        // Measured from the pen position on the baseline with y downwards, so y0 is negative for
        // the part above it.
        g.offset = {x0, y0};
        g.size = {w, h};
        g.uv0 = glm::vec2(at) / float(kAtlasSize);
        g.uv1 = glm::vec2(at + glm::ivec2(w, h)) / float(kAtlasSize);
    }
    return glyphs_[Key(cp, px)] = g;
}

// Invalid input becomes U+FFFD instead of failing the whole string. Valid bytes C3 A9 give length
// 2 and 3 << 6 | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // string is not read past it.
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = cp << 6 | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, below the 0x80 minimum for two bytes, and is refused here.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the claimed length, so good text after a broken sequence
            // survives: E2 82 41 gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

TextLayout LayoutText(Font& font, std::string_view utf8, int px, float wrapWidth, float lineSpacing) {
    px = std::clamp(px, 1, Font::kMaxPixels);
    TextLayout out;
    out.lineHeight = font.lineHeight(px) * lineSpacing;
    out.ascent = font.ascent(px);
    const std::u32string text = DecodeUtf8(utf8);
    const bool wrap = wrapWidth > 0;

    TextLine line;
    float pen = 0;
    uint32_t prev = 0;
    // True once a letter is on the line. Wrapping requires it, so leading blanks alone do not
    // cause a break.
    bool lineHasWord = false;
    auto finish = [&] {
        lineHasWord = false;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        line = TextLine();
        pen = 0;
        // No kerning across a line break: 0 means there is no previous letter.
        prev = 0;
    };
    auto advanceOf = [&](uint32_t cp) { return font.GetGlyph(cp, px).advance + (prev ? font.Kern(prev, cp, px) : 0.f); };

    size_t i = 0;
    // Runs once past the end to close the last line, so empty text gives one empty line and "a\n"
    // gives two.
    while (i <= text.size()) {
        if (i == text.size()) {
            finish();
            break;
        }
        const uint32_t cp = text[i];
        if (cp == U'\n') {
            finish();
            ++i;
            continue;
        }
        if (cp == U' ' || cp == U'\t') {
            // Blanks stay on the line they follow (a wrap never starts with one) and do not
            // count towards its width.
            const uint32_t blank = U' ';
            const float kern = prev ? font.Kern(prev, blank, px) : 0.f;
            // A tab is placed as a single space. line.width is left alone, so trailing blanks do
            // not widen the line, while a following word takes them in through pen.
            line.glyphs.emplace_back(blank, pen + kern);
            pen += kern + font.GetGlyph(blank, px).advance;
            prev = blank;
            ++i;
            continue;
        }
        // A word: up to the next blank or line break.
        size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\t' && text[end] != U'\n') ++end;
        float w = 0;
        {
            uint32_t p = prev;
            for (size_t k = i; k < end; ++k) {
                w += font.GetGlyph(text[k], px).advance + (p ? font.Kern(p, text[k], px) : 0.f);
                p = text[k];
            }
        }
        // The whole word is measured first: with wrapWidth 100, pen 70 and w 40, 110 is too wide
        // and the word moves down.
        if (wrap && lineHasWord && pen + w > wrapWidth) finish();
        // The first letter on a fresh line is placed without a width check, so a wrapWidth
        // narrower than one letter still makes progress.
        for (size_t k = i; k < end; ++k) {
            const uint32_t c = text[k];
            // A word longer than a whole line breaks between letters.
            if (wrap && lineHasWord && pen + advanceOf(c) > wrapWidth) finish();
            const float kern = prev ? font.Kern(prev, c, px) : 0.f;
            line.glyphs.emplace_back(c, pen + kern);
            pen += kern + font.GetGlyph(c, px).advance;
            line.width = pen;
            prev = c;
            lineHasWord = true;
        }
        i = end;
    }
    out.height = out.lineHeight * float(out.lines.size());
    return out;
}

}  // namespace rr
