// Canvases seen on screen: a filled image's drawn share of its rectangle, counted in pixels, and
// the order of overlapping pictures, colours and text kept through the batching of their draws.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace rr::test {
namespace {

// Draws a white filled image stretched over a black screen and counts the bright pixels, whose
// share must match the fill amount within 0.02. The UI system is registered ahead of the renderer;
// then, for each fill method and amount, the world is cleared, the canvas rebuilt and the frames
// drawn.
struct PixelFill {
    const char* method;
    float amount;
};

// The UI system runs before the renderer (it fills the lists the renderer draws), over a black
// screen with one canvas.
class UiPixels : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        World::Get().RemoveSystem(renderer_);
        World::Get().AddSystem(&ui_);
        World::Get().AddSystem(renderer_);
    }
    void TearDown() override {
        World::Get().RemoveSystem(&ui_);
        RenderTest::TearDown();
    }
    GameObject* BlackScreenCanvas() {
        Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
        cam->clearFlags = "color";
        cam->backgroundColor = {0, 0, 0, 1};
        GameObject* canvas = Root("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        return canvas;
    }
    UiSystem ui_;
};

TEST_F(UiPixels, AFilledImageCoversItsShareOfTheScreen) {
    for (PixelFill c : {PixelFill{"Horizontal", 0.25f}, PixelFill{"Vertical", 0.25f}, PixelFill{"Radial360", 0.25f},
                        PixelFill{"Horizontal", 1.0f}}) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.amount));
        World::Get().Clear();
        GameObject* canvas = BlackScreenCanvas();
        GameObject* fill = GameObject::Create("Fill", canvas);
        auto* rect = fill->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        auto* img = fill->AddComponent<Image>();
        img->color = {1, 1, 1, 1};
        img->type = "Filled";
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        Frames(2);
        int lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lit += At(x, y).sum() > 3 * 128 ? 1 : 0;
        EXPECT_NEAR(double(lit) / (kW * kH), c.amount, 0.02);
    }
}

// Plain colour joins the draw of the font's atlas, and a picture of its own breaks it: a colour
// drawn after the picture must not slip into the run before it, nor text under it.
TEST_F(UiPixels, OverlappingImagesAndTextInOneCanvasKeepTheirOrder) {
    GameObject* canvas = BlackScreenCanvas();
    // Anchors in shares of the screen, from the bottom-left.
    auto element = [&](const char* name, glm::vec2 from, glm::vec2 to) {
        GameObject* o = GameObject::Create(name, canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = from;
        rect->anchorMax = to;
        rect->sizeDelta = {0, 0};
        return o;
    };
    auto picture = Texture::Solid(4, 4, 0x00FF00FF);
    element("Red", {0, 0}, {0.5f, 1})->AddComponent<Image>()->color = {1, 0, 0, 1};
    element("Picture", {0.25f, 0.25f}, {0.75f, 0.75f})->AddComponent<Image>()->SetSprite(picture);
    auto* text = element("Text", {0.3f, 0.35f}, {0.45f, 0.65f})->AddComponent<Text>();
    text->SetText("\u2588");  // a full block
    text->fontSize = 250;
    text->alignment = "MiddleCenter";
    text->color = {0, 0, 1, 1};
    element("Yellow", {0.6f, 0.25f}, {1, 0.5f})->AddComponent<Image>()->color = {1, 1, 0, 1};
    Frames(2);
    struct Seen {
        int x, y;
        Px want;
        const char* what;
    };
    for (const Seen& s : {Seen{20, 60, {255, 0, 0, 255}, "the red panel"},
                          Seen{45, 33, {0, 255, 0, 255}, "the picture over the red"},
                          Seen{60, 60, {0, 0, 255, 255}, "the text over both"},
                          Seen{110, 40, {0, 255, 0, 255}, "the picture alone"},
                          Seen{110, 80, {255, 255, 0, 255}, "the yellow over the picture"}}) {
        const Px p = At(s.x, s.y);
        EXPECT_EQ(p.r, s.want.r) << s.what;
        EXPECT_EQ(p.g, s.want.g) << s.what;
        EXPECT_EQ(p.b, s.want.b) << s.what;
    }
}

}  // namespace
}  // namespace rr::test
