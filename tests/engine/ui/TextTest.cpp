// Text: UTF-8, measuring, wrapping, alignment and the glyph atlas it draws from.
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

class TextTest : public UiTest {
protected:
    Font& font() {
        auto f = Font::Default();
        EXPECT_NE(f, nullptr) << "the default font must load: " << Font::DefaultPath();
        keep_ = f;
        return *f;
    }
    static std::u32string LineText(const TextLine& l) {
        std::u32string s;
        for (auto [cp, x] : l.glyphs) s.push_back(cp);
        return s;
    }
    std::shared_ptr<Font> keep_;
};

TEST(Utf8, DecodesAndReplacesWhatIsNotText) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"Go!", U"Go!"},
        {"\xE2\x82\xB9 50", U"\u20B9 50"},           // rupee sign, three bytes
        {"caf\xC3\xA9", U"caf\u00E9"},                // two bytes
        {"\xF0\x9F\x9B\xBA", U"\U0001F6FA"},          // four bytes: auto rickshaw
        {"a\xFF" "b", U"a\uFFFD" "b"},                // a byte that starts nothing
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // a lone surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},                // cut short at the end
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DecodeUtf8(in), out) << in;
}

TEST_F(TextTest, MeasuresOneLineAndBreaksAtNewlines) {
    Font& f = font();
    const TextLayout one = LayoutText(f, "Coins", 32, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, 32 * 2);
    EXPECT_LT(one.width, 32 * 5);
    EXPECT_FLOAT_EQ(one.height, f.lineHeight(32));
    // Widths grow with the size.
    EXPECT_NEAR(LayoutText(f, "Coins", 64, 0).width, 2 * one.width, 2);

    const TextLayout three = LayoutText(f, "Task\n\nDone", 32, 0);
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_TRUE(three.lines[1].glyphs.empty());
    EXPECT_FLOAT_EQ(three.height, 3 * f.lineHeight(32));
    EXPECT_FLOAT_EQ(LayoutText(f, "", 32, 0).width, 0);
}

TEST_F(TextTest, WrapsBetweenWordsAndBreaksWordsTooLongForALine) {
    Font& f = font();
    const float twoWords = LayoutText(f, "drive the", 20, 0).width;
    const TextLayout l = LayoutText(f, "drive the rickshaw home", 20, twoWords + 1);
    ASSERT_EQ(l.lines.size(), 3u);
    // The blank a line breaks at stays at the end of the line before, outside its width.
    EXPECT_EQ(LineText(l.lines[0]), U"drive the ");
    EXPECT_EQ(LineText(l.lines[1]), U"rickshaw ");
    EXPECT_EQ(LineText(l.lines[2]), U"home");
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, twoWords + 1);
    // A wrapped line starts at the left edge, not after the space it broke at.
    EXPECT_FLOAT_EQ(l.lines[1].glyphs[0].second, 0);

    const float w = LayoutText(f, "MMMM", 20, 0).width;
    const TextLayout letters = LayoutText(f, "MMMMMMMMMM", 20, w + 1);
    ASSERT_EQ(letters.lines.size(), 3u);
    EXPECT_EQ(LineText(letters.lines[0]), U"MMMM");
    EXPECT_EQ(LineText(letters.lines[2]), U"MM");
}

TEST_F(TextTest, NineAlignmentsPlaceTheTextInItsRect) {
    Canvas* canvas = MakeCanvas();
    // A 600x300 box centred on screen: pixels (340,210)-(940,510).
    auto* text = Element("Label", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300})
                     ->gameObject()
                     ->AddComponent<Text>();
    text->SetText("Level 1");
    text->fontSize = 40;
    const std::pair<const char*, glm::vec2> cases[] = {
        {"UpperLeft", {0, 0}},   {"UpperCenter", {0.5f, 0}},     {"UpperRight", {1, 0}},
        {"MiddleLeft", {0, 0.5f}}, {"MiddleCenter", {0.5f, 0.5f}}, {"MiddleRight", {1, 0.5f}},
        {"LowerLeft", {0, 1}},   {"LowerCenter", {0.5f, 1}},     {"LowerRight", {1, 1}},
    };
    for (auto [name, where] : cases) {
        SCOPED_TRACE(name);
        text->alignment = name;
        Frames(1);
        const auto& v = canvas->drawList().vertices;
        ASSERT_FALSE(v.empty());
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& q : v) {
            lo = glm::min(lo, q.pos);
            hi = glm::max(hi, q.pos);
        }
        // The ink lies inside the box, against the edge (or about the middle) it is aligned to;
        // a few pixels are left for side bearings and the space above capitals.
        EXPECT_GE(lo.x, 340);
        EXPECT_LE(hi.x, 940);
        EXPECT_GE(lo.y, 210);
        EXPECT_LE(hi.y, 510);
        const glm::vec2 box0(340, 210), box1(940, 510);
        const glm::vec2 inkCentre = (lo + hi) * 0.5f, size = hi - lo;
        const glm::vec2 expected = box0 + (box1 - box0 - size) * where + size * 0.5f;
        EXPECT_NEAR(inkCentre.x, expected.x, 6);
        EXPECT_NEAR(inkCentre.y, expected.y, 14);
    }
}

TEST_F(TextTest, GlyphsComeFromTheAtlasAtTheScreensPixelSize) {
    Screen::Get().Resize(2560, 1440);  // twice the reference: glyphs drawn at twice the size
    Canvas* canvas = MakeCanvas();
    auto* text = Element("Label", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                     ->gameObject()
                     ->AddComponent<Text>();
    text->SetText("H");
    text->fontSize = 30;
    text->color = {1, 0.5f, 0, 1};
    Frames(1);
    const UiDrawList& l = canvas->drawList();
    ASSERT_EQ(l.cmds.size(), 1u);
    const Texture* atlas = l.cmds[0].texture;
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(l.cmds[0].alphaOnly);
    EXPECT_EQ(l.vertices[0].rgba, 0xFF8000FFu);
    // The quad is the glyph bitmap at 60 pixels per em, and the atlas holds ink there.
    Font& f = font();
    const Font::Glyph g = f.GetGlyph('H', 60);
    EXPECT_FLOAT_EQ(l.vertices[2].pos.x - l.vertices[0].pos.x, float(g.size.x));
    const glm::vec2 mid = (l.vertices[0].uv + l.vertices[2].uv) * 0.5f;
    const int px = int(mid.x * float(atlas->width)), py = int(mid.y * float(atlas->height));
    int ink = 0;
    for (int dy = -2; dy <= 2; ++dy)
        ink = std::max<int>(ink, atlas->rgba[(size_t(py + dy) * size_t(atlas->width) + size_t(px)) * 4 + 3]);
    EXPECT_GT(ink, 200);  // the bar of the H
}

TEST_F(TextTest, AFullAtlasStartsAgainAndTheFrameIsRebuilt) {
    auto label = [&](Canvas* c, const char* s, int size) {
        auto* t = Element("Label", c->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                      ->gameObject()
                      ->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = size;
    };
    // Start from an empty atlas and nearly fill it; the second canvas's big letters then
    // overflow it mid-frame, after the first canvas has drawn its "H" from the old contents.
    Font& f = font();
    const unsigned before = Font::atlasResets();
    for (int i = 0; Font::atlasResets() == before; ++i) f.GetGlyph(U'@', 100 + i % 150);
    for (int i = 0; f.atlasFill() < 0.9f; ++i) f.GetGlyph(U'#', 100 + i % 150);
    const unsigned resets = Font::atlasResets();

    Canvas* first = MakeCanvas("First", 0);
    label(first, "H", 14);
    label(MakeCanvas("Second", 1), "ABCDEFGH", 256);
    Frames(1);
    EXPECT_EQ(Font::atlasResets(), resets + 1);
    ASSERT_FALSE(first->drawList().vertices.empty());
    EXPECT_EQ(first->drawList().vertices[0].uv, f.GetGlyph('H', 14).uv0);
}

TEST_F(TextTest, BadFontFallsBackWithAnErrorAndTheChosenFileIsTheDefault) {
    Text* text = GameObject::Create("T")->AddComponent<Text>();
    text->font.path = "fonts/missing.ttf";
    EXPECT_EQ(text->resolvedFont(), Font::Default().get());
    EXPECT_TRUE(Log::Contains("fonts/missing.ttf"));
    text->font.path = "../../etc/passwd";
    EXPECT_EQ(text->resolvedFont(), Font::Default().get());

    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    Font::SetDefaultPath(serif);
    EXPECT_EQ(Font::DefaultPath(), serif);
    auto f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f, Font::LoadFile(serif));
    Font::SetDefaultPath("");
    EXPECT_NE(Font::Default(), f);
    EXPECT_EQ(Font::LoadFile("/usr/share/fonts/truetype/dejavu/nothing.ttf"), nullptr);
}

TEST_F(TextTest, MeasureIsInCanvasUnits) {
    Text* text = GameObject::Create("T")->AddComponent<Text>();
    text->SetText("Score: 120");
    text->fontSize = 24;
    const glm::vec2 size = text->Measure();
    EXPECT_FLOAT_EQ(size.x, LayoutText(font(), "Score: 120", 24, 0).width);
    const glm::vec2 wrapped = text->Measure(size.x * 0.75f);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * size.y);
    EXPECT_LE(wrapped.x, size.x * 0.75f);
}

}  // namespace
}  // namespace rr::test
