// The UI's draw lists on top of the 3D picture: positions in pixels from the top-left, clip
// rectangles, coverage textures, and canvases in sort order.
#include "tests/engine/render/RenderFixture.h"

namespace rr::test {
namespace {

// A filled rectangle appended to a list as one command.
void Rect(UiDrawList& l, float x, float y, float w, float h, uint32_t rgba, const Texture* tex = nullptr,
          bool alphaOnly = false, glm::ivec4 clip = {0, 0, -1, -1}) {
    // Indices count from the start of the list, so they are shifted by the vertices already there:
    // a second rectangle has base 4 and uses 4, 5, 6, 4, 6, 7.
    const auto base = uint32_t(l.vertices.size());
    l.vertices.push_back({{x, y}, {0, 0}, rgba});
    l.vertices.push_back({{x + w, y}, {1, 0}, rgba});
    l.vertices.push_back({{x + w, y + h}, {1, 1}, rgba});
    l.vertices.push_back({{x, y + h}, {0, 1}, rgba});
    const auto first = uint32_t(l.indices.size());
    l.indices.insert(l.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Each command names its run of six indices by where it starts, so first has to be taken
    // before the insert above.
    l.cmds.push_back({tex, alphaOnly, first, 6, clip});
}

TEST_F(RenderTest, AFilledUiQuadDrawsExactlyWhereItSays) {
    UiDrawList ui;
    // The far edges are exclusive: 40 + 40 makes 79 the last column and 30 + 30 makes 59 the last
    // row. The checks sit on both sides of each edge.
    Rect(ui, 40, 30, 40, 30, 0xFF0000FF);
    ShowOverlay({&ui});
    Frames();
    EXPECT_EQ(At(40, 30).r, 255);  // top-left pixel inside
    EXPECT_EQ(At(79, 59).r, 255);  // bottom-right pixel inside
    EXPECT_EQ(At(39, 30).r, 0);
    EXPECT_EQ(At(80, 59).r, 0);
    EXPECT_EQ(At(40, 29).r, 0);
    EXPECT_EQ(At(40, 60).r, 0);
    EXPECT_EQ(renderer_->stats().uiCommands, 1);
}

TEST_F(RenderTest, UiClipsBlendsAndReadsCoverageFromAlpha) {
    auto coverage = Texture::Solid(2, 2, 0x00000080);  // black, half covered
    UiDrawList ui;
    Rect(ui, 0, 0, kW, kH, 0x0000FFFF);                                         // blue everywhere
    Rect(ui, 0, 0, kW, kH, 0xFF0000FF, nullptr, false, {10, 10, 20, 20});      // red, clipped to a square
    Rect(ui, 100, 10, 40, 40, 0x00FF00FF, coverage.get(), true);               // green at half coverage
    Rect(ui, 100, 70, 40, 40, 0xFFFFFF80);                                      // white at half alpha
    ShowOverlay({&ui});
    Frames();
    EXPECT_EQ(At(15, 15).r, 255);
    EXPECT_EQ(At(35, 15).r, 0);  // outside the clip
    EXPECT_EQ(At(15, 35).r, 0);
    const Px text = At(120, 30);  // the texture's black is ignored: only its alpha counts
    EXPECT_NEAR(text.g, 128, 3);
    // Alpha 128 of 255 lets 127 of the blue beneath show through, while green reaches 128.
    EXPECT_NEAR(text.b, 127, 3);
    const Px veil = At(120, 90);
    EXPECT_NEAR(veil.r, 128, 3);
    // White and the blue beneath are both full in this channel, so blending leaves it at 255.
    EXPECT_NEAR(veil.b, 255, 1);
}

TEST_F(RenderTest, CanvasesDrawInSortOrderWhateverTheirListOrder) {
    UiDrawList front, back;
    front.sortOrder = 10;
    back.sortOrder = -1;
    Rect(front, 0, 0, 80, 60, 0xFF0000FF);
    Rect(back, 0, 0, 80, 60, 0x00FF00FF);
    Rect(back, 100, 0, 20, 20, 0x00FF00FF);
    // The front canvas is handed over first, so drawing in list order would let green cover the
    // red.
    ShowOverlay({&front, &back});
    Frames();
    EXPECT_EQ(At(10, 10).r, 255);
    EXPECT_EQ(At(10, 10).g, 0);
    // Nothing covers this square, so it proves the back canvas was drawn and not just dropped.
    EXPECT_EQ(At(110, 10).g, 255);
}

TEST_F(RenderTest, CanvasesGoUpTogetherAndJoinDrawsAcrossThemUntilThePictureOrClipChanges) {
    // A white picture leaves the colours as they are, so the case differs from the first only in
    // its number of draws.
    auto pic = Texture::Solid(2, 2, 0xFFFFFFFF);
    struct Case {
        const char* between;
        const Texture* tex;
        glm::ivec4 clip;
        int draws;
    };
    const Case cases[] = {
        {"nothing", nullptr, {0, 0, -1, -1}, 1},
        {"a picture", pic.get(), {0, 0, -1, -1}, 3},
        {"a clipped panel", nullptr, {0, 0, 60, 60}, 3},
    };
    for (const Case& c : cases) {
        UiDrawList low, mid, high;
        low.sortOrder = 0, mid.sortOrder = 1, high.sortOrder = 2;
        Rect(low, 0, 0, 40, 40, 0xFF0000FF);
        Rect(low, 40, 0, 40, 40, 0xFF0000FF);
        Rect(mid, 0, 40, 40, 40, 0x00FF00FF, c.tex, false, c.clip);
        // Each list numbers its vertices from 0. Once they share a buffer, this rectangle comes
        // after 8 vertices of low and 4 of mid, so its indices must be shifted by 12.
        Rect(high, 80, 0, 40, 40, 0x0000FFFF);
        // This replaces the lists of the previous case, which went out of scope with its loop
        // pass.
        ShowOverlay({&high, &mid, &low});
        Frames();
        EXPECT_EQ(renderer_->stats().uiCommands, c.draws) << c.between;
        EXPECT_EQ(At(50, 10).r, 255) << c.between;
        EXPECT_EQ(At(10, 50).g, 255) << c.between;
        EXPECT_EQ(At(90, 10).b, 255) << c.between << ": the last canvas's vertices are its own";
    }
}

TEST_F(RenderTest, UiTexturesUploadAgainWhenTheirPixelsChange) {
    auto pic = Texture::Solid(4, 4, 0xFF0000FF);
    UiDrawList ui;
    Rect(ui, 0, 0, 40, 40, 0xFFFFFFFF, pic.get());
    ShowOverlay({&ui});
    Frames();
    EXPECT_EQ(At(20, 20).r, 255);
    for (size_t i = 0; i < pic->rgba.size(); i += 4) pic->rgba[i] = 0, pic->rgba[i + 2] = 255;
    // The texture's address and size stay the same, so the raised version is what marks the pixels
    // as changed.
    ++pic->version;
    Frames();
    EXPECT_EQ(At(20, 20).r, 0);
    EXPECT_EQ(At(20, 20).b, 255);
}

TEST_F(RenderTest, UiStaysSharpAtAReducedRenderScale) {
    QualitySettings::SetQualityLevel(0);  // the 3D picture at 0.75
    UiDrawList ui;
    // In a 120 by 90 picture a single screen pixel would be smeared or lost, so a full 765 (3 x
    // 255) with black neighbours shows the UI is drawn at screen size.
    Rect(ui, 41, 31, 1, 1, 0xFFFFFFFF);  // one pixel
    ShowOverlay({&ui});
    Frames();
    EXPECT_EQ(At(41, 31).sum(), 765);
    EXPECT_EQ(At(42, 31).sum(), 0);
    EXPECT_EQ(At(41, 32).sum(), 0);
}

}  // namespace
}  // namespace rr::test
