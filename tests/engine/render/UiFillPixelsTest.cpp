// A filled image seen on screen: the drawn share of its rectangle, counted in pixels.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

TEST_F(RenderTest, AFilledImageCoversItsShareOfTheScreen) {
    UiSystem ui;
    // The UI fills its lists before the renderer draws them.
    World::Get().RemoveSystem(renderer_);
    World::Get().AddSystem(&ui);
    World::Get().AddSystem(renderer_);
    for (PixelFill c : {PixelFill{"Horizontal", 0.25f}, PixelFill{"Vertical", 0.25f}, PixelFill{"Radial360", 0.25f},
                        PixelFill{"Horizontal", 1.0f}}) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.amount));
        World::Get().Clear();
        Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
        cam->clearFlags = "color";
        cam->backgroundColor = {0, 0, 0, 1};
        GameObject* canvas = Root("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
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
        // A pixel counts as lit above 384, about half of white's 765, so a partly covered edge
        // pixel falls to one side or the other.
        int lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lit += At(x, y).sum() > 3 * 128 ? 1 : 0;
        EXPECT_NEAR(double(lit) / (kW * kH), c.amount, 0.02);
    }
    // The system is a local variable, so the world must let go of its address before the test
    // ends.
    World::Get().RemoveSystem(&ui);
}

}  // namespace
}  // namespace rr::test
