// Filled images: the draw list geometry covers the filled share of the rectangle, on the side
// the fill grows from.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/RawImage.h"

namespace rr::test {
namespace {

// Puts a filled image on a new canvas, runs a frame and measures the vertices in the canvas's draw
// list, so fills are judged by geometry and texture coordinates. Filled stores its canvas in
// canvas_, which Bounds reads, so Filled and then a frame must come before any measuring. The last
// test makes its own canvas and follows which texture the draw command carries.
class ImageTest : public UiTest {
protected:
    // A 200x100 image centred on the reference screen: pixels (540,310)-(740,410).
    Image* Filled(const std::string& method, int origin, float amount, bool clockwise = true) {
        Canvas* canvas = MakeCanvas();
        canvas_ = canvas;
        auto* img = Element("Fill", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100})
                        ->gameObject()
                        ->AddComponent<Image>();
        img->type = "Filled";
        img->fillMethod = method;
        img->fillOrigin = origin;
        img->fillAmount = amount;
        img->fillClockwise = clockwise;
        return img;
    }
    // The bounding box of every vertex drawn.
    UiRect Bounds() const {
        // The limits start inverted so that the first vertex sets both corners. An empty list
        // would give a width and height of about -2e9.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : canvas_->drawList().vertices) {
            lo = glm::min(lo, v.pos);
            hi = glm::max(hi, v.pos);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Canvas* canvas_ = nullptr;
};

// The box is in screen pixels with y growing downward, so a quarter from the bottom starts at 310
// + 75 = 385.
struct FillCase {
    const char* method;
    int origin;
    bool clockwise;
    UiRect box;  // where a quarter fill must lie
};

TEST_F(ImageTest, QuarterFillCoversAQuarterFromItsOrigin) {
    const FillCase cases[] = {
        {"Horizontal", 0, true, {540, 310, 50, 100}},   // from the left
        {"Horizontal", 1, true, {690, 310, 50, 100}},   // from the right
        {"Vertical", 0, true, {540, 385, 200, 25}},     // from the bottom
        {"Vertical", 1, true, {540, 310, 200, 25}},     // from the top
        {"Radial360", 0, true, {540, 360, 100, 50}},    // bottom, clockwise: the bottom-left quarter
        {"Radial360", 0, false, {640, 360, 100, 50}},   // bottom, anticlockwise: bottom-right
        {"Radial360", 1, true, {640, 360, 100, 50}},    // right, clockwise: bottom-right
        {"Radial360", 2, true, {640, 310, 100, 50}},    // top, clockwise: top-right
        {"Radial360", 3, false, {540, 360, 100, 50}},   // left, anticlockwise: bottom-left
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " origin " << c.origin << (c.clockwise ? " cw" : " ccw"));
        World::Get().Clear();
        Filled(c.method, c.origin, 0.25f, c.clockwise);
        Frames(1);
        // Each expected box is itself 5000 square pixels, so area and bounds together pin the
        // shape down; area alone would also pass for a fill on the wrong side.
        EXPECT_NEAR(Area(canvas_->drawList()), 200 * 100 / 4.f, 1.0f);
        const UiRect b = Bounds();
        EXPECT_NEAR(b.x, c.box.x, 1e-3);
        EXPECT_NEAR(b.y, c.box.y, 1e-3);
        EXPECT_NEAR(b.w, c.box.w, 1e-3);
        EXPECT_NEAR(b.h, c.box.h, 1e-3);
    }
}

TEST_F(ImageTest, RadialFillAreaAtEachQuarterAndTheEnds) {
    // Pairs of fill amount and expected share: 1.5 is held to the full 20000 square pixels and -1
    // to none. At quarter steps the radial cut runs along the image's centre lines, so area share
    // equals fill amount.
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.f, 1.f}, {1.5f, 1.f}, {-1.f, 0.f}};
    for (auto [amount, share] : cases) {
        World::Get().Clear();
        Filled("Radial360", 0, amount);
        Frames(1);
        EXPECT_NEAR(Area(canvas_->drawList()), 20000 * share, 1.0f) << "fill " << amount;
    }
}

TEST_F(ImageTest, HorizontalFillCutsTheTextureToo) {
    Image* img = Filled("Horizontal", 1, 0.25f);
    img->SetSprite(Texture::Solid(8, 8, 0xFFFFFFFF));
    Frames(1);
    // Inverted start values again: with no vertices both checks below fail.
    float uMin = 1, uMax = 0;
    for (const UiVertex& v : canvas_->drawList().vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
    }
    EXPECT_FLOAT_EQ(uMin, 0.75f);
    EXPECT_FLOAT_EQ(uMax, 1.f);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInside) {
    Image* img = Filled("Horizontal", 0, 1);
    img->type = "Simple";
    img->preserveAspect = true;
    img->SetSprite(Texture::Solid(10, 10, 0xFFFFFFFF));  // square in a 200x100 rect
    Frames(1);
    // The picture scales by min(200/10, 100/10) = 10 to 100x100, and the spare 100 pixels of width
    // are split evenly: x = 540 + 50.
    const UiRect b = Bounds();
    EXPECT_FLOAT_EQ(b.x, 590);
    EXPECT_FLOAT_EQ(b.w, 100);
    EXPECT_FLOAT_EQ(b.h, 100);
}

TEST_F(ImageTest, RawImageShowsItsTextureOrWhatACameraDrawsInto) {
    Canvas* canvas = MakeCanvas();
    auto* raw = Element("Map", canvas->gameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 200})
                    ->gameObject()
                    ->AddComponent<RawImage>();
    raw->uvRect = {0.25f, 0, 0.5f, 1};
    auto downloaded = Texture::Solid(2, 2, 0x00FF00FF);
    raw->SetTexture(downloaded);
    Frames(1);
    ASSERT_EQ(canvas->drawList().cmds.size(), 1u);
    EXPECT_EQ(canvas->drawList().cmds[0].texture, downloaded.get());
    // The corner at the far end of uvRect: 0.25 + 0.5 = 0.75 across and 0 + 1 = 1 down.
    EXPECT_EQ(canvas->drawList().vertices[2].uv, glm::vec2(0.75f, 1));

    auto* target = GameObject::Create("MinimapCamera")->AddComponent<RenderTarget>();
    raw->renderTarget = target;
    Frames(1);
    EXPECT_EQ(canvas->drawList().cmds[0].texture, target->texture().get());
    // The camera gone: back to the texture that was set.
    GameObject::Destroy(target->gameObject());
    // The target lasts through the frame it is destroyed in, so the fallback is certain only in
    // the second.
    Frames(2);
    EXPECT_EQ(canvas->drawList().cmds[0].texture, downloaded.get());
}

}  // namespace
}  // namespace rr::test
