// Canvas scaling, safe area, anchors and pivots, draw order and batching.
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

class LayoutTest : public UiTest {};

struct ScreenCase {
    int w, h;
    glm::vec4 safe;   // x, y, w, h
    float scale;      // expected pixels per unit with the default match of 0.5
};

// A phone at 19.5:9 with a notch on both long sides, and the reference screen itself.
TEST_F(LayoutTest, CornerStaysInSafeAreaAndCentreStaysCentred) {
    const ScreenCase cases[] = {
        {1280, 720, {0, 0, 1280, 720}, 1.0f},
        {2400, 1080, {132, 0, 2136, 1080}, std::sqrt(2400.f / 1280.f * 1080.f / 720.f)},
        {2400, 1080, {132, 0, 2136, 1020}, std::sqrt(2400.f / 1280.f * 1080.f / 720.f)},  // home bar too
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " safe " << c.safe.x << "," << c.safe.w);
        World::Get().Clear();
        Screen::Get().Resize(c.w, c.h);
        Screen::Get().safeArea = c.safe;
        Canvas* canvas = MakeCanvas();
        // A pause button 20 units in from the top-left corner, and a play button in the middle.
        RectTransform* corner = Element("Pause", canvas->gameObject(), {0, 1}, {0, 1}, {0, 1}, {20, -20}, {120, 80});
        RectTransform* centre = Element("Play", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, 0}, {300, 100});
        Frames(1);

        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        const UiRect r = corner->screenRect();
        EXPECT_NEAR(r.x, c.safe.x + 20 * c.scale, 1e-3);
        EXPECT_NEAR(r.y, c.safe.y + 20 * c.scale, 1e-3);
        EXPECT_NEAR(r.w, 120 * c.scale, 1e-3);
        EXPECT_NEAR(r.h, 80 * c.scale, 1e-3);
        EXPECT_GE(r.x, c.safe.x);
        EXPECT_LE(r.x + r.w, c.safe.x + c.safe.z);

        const UiRect m = centre->screenRect();
        EXPECT_NEAR(m.center().x, c.safe.x + c.safe.z / 2, 1e-3);
        EXPECT_NEAR(m.center().y, c.safe.y + c.safe.w / 2, 1e-3);
        EXPECT_NEAR(m.w, 300 * c.scale, 1e-3);
    }
}

TEST_F(LayoutTest, MatchWidthOrHeightPicksTheScale) {
    Screen::Get().Resize(2400, 1080);
    Canvas* canvas = MakeCanvas();
    const std::pair<float, float> cases[] = {{0.f, 1.875f}, {1.f, 1.5f}, {0.5f, std::sqrt(1.875f * 1.5f)}, {7.f, 1.5f}};
    for (auto [match, scale] : cases) {
        canvas->matchWidthOrHeight = match;
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4) << "match " << match;
    }
}

// Stretching anchors with margins, an off-centre pivot below it, and a scaled parent.
TEST_F(LayoutTest, AnchorsPivotsAndScaleNest) {
    Canvas* canvas = MakeCanvas();
    // A bar along the bottom: full width less 40 units each side, 100 tall, 10 up from the edge.
    RectTransform* bar = Element("Bar", canvas->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-80, 100});
    // Hung from the bar's right edge, pivot at its own right-middle.
    RectTransform* coin = Element("Coin", bar->gameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 40});
    Frames(1);
    const UiRect b = bar->screenRect();
    EXPECT_FLOAT_EQ(b.x, 40);
    EXPECT_FLOAT_EQ(b.w, 1200);
    EXPECT_FLOAT_EQ(b.y, 720 - 110);
    EXPECT_FLOAT_EQ(b.h, 100);
    EXPECT_EQ(bar->size(), glm::vec2(1200, 100));
    UiRect c = coin->screenRect();
    EXPECT_FLOAT_EQ(c.x, 1240 - 5 - 50);
    EXPECT_FLOAT_EQ(c.y, 720 - 110 + 30);
    EXPECT_FLOAT_EQ(c.w, 50);

    // Doubling the bar about its bottom-centre pivot doubles the coin's offsets and size too.
    bar->transform().SetLocalScale({2, 2, 1});
    Frames(1);
    c = coin->screenRect();
    EXPECT_FLOAT_EQ(coin->screenRect().w, 100);
    EXPECT_FLOAT_EQ(bar->screenRect().y, 720 - 10 - 200);
    EXPECT_FLOAT_EQ(c.x + c.w, 640 + 2 * (600 - 5));
    EXPECT_FLOAT_EQ(c.center().y, 720 - 10 - 100);
}

TEST_F(LayoutTest, BackdropCanIgnoreTheSafeArea) {
    Screen::Get().Resize(2400, 1080);
    Screen::Get().safeArea = {132, 0, 2136, 1080};
    Canvas* canvas = MakeCanvas();
    RectTransform* back = Element("Back", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* framed = Element("Framed", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back->ignoreSafeArea = true;
    Frames(1);
    EXPECT_FLOAT_EQ(back->screenRect().x, 0);
    EXPECT_NEAR(back->screenRect().w, 2400, 1e-3);
    EXPECT_FLOAT_EQ(framed->screenRect().x, 132);
    EXPECT_NEAR(framed->screenRect().w, 2136, 1e-3);
}

// Colours tell the quads apart in the draw list.
Image* Colored(RectTransform* rt, float red) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = {red, 0, 0, 1};
    return img;
}

std::vector<int> RedsInOrder(const UiDrawList& l) {
    std::vector<int> out;
    for (size_t i = 0; i < l.vertices.size(); i += 4) out.push_back(int(std::lround((l.vertices[i].rgba >> 24) / 25.5)));
    return out;
}

TEST_F(LayoutTest, ChildrenDrawOverParentsInChildOrder) {
    Canvas* canvas = MakeCanvas();
    GameObject* root = canvas->gameObject();
    auto el = [&](const char* n, GameObject* p) { return Element(n, p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); };
    RectTransform* panel = el("Panel", root);
    RectTransform* a = el("A", panel->gameObject());
    RectTransform* a1 = el("A1", a->gameObject());
    RectTransform* b = el("B", panel->gameObject());
    RectTransform* hidden = el("Hidden", panel->gameObject());
    RectTransform* off = el("Off", panel->gameObject());
    Colored(panel, 0.1f);
    Colored(a, 0.2f);
    Colored(a1, 0.3f);
    Colored(b, 0.4f);
    Colored(hidden, 0.5f);
    Colored(off, 0.6f)->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_THAT(RedsInOrder(canvas->drawList()), ElementsAre(1, 2, 3, 4));
    // Flat colours all share one draw command.
    EXPECT_EQ(canvas->drawList().cmds.size(), 1u);
    EXPECT_EQ(canvas->drawList().cmds[0].indexCount, 4u * 6u);
}

// Plain colour draws from the font atlas's solid corner, so a panel and its label share one
// command whichever comes first; a picture of its own still starts another.
TEST_F(LayoutTest, BatchesBreakOnlyWhereTheTextureChangesAndPlainColourJoinsText) {
    Canvas* canvas = MakeCanvas();
    auto sprite = Texture::Solid(4, 4, 0xFFFFFFFF);
    auto el = [&](const char* n) { return Element(n, canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); };
    Colored(el("Plain1"), 1);
    Colored(el("Plain2"), 1);
    Colored(el("Pic1"), 1)->SetSprite(sprite);
    Colored(el("Pic2"), 1)->SetSprite(sprite);
    Colored(el("Panel"), 1);
    auto* label = el("Label")->gameObject()->AddComponent<Text>();
    label->SetText("Go");
    Colored(el("Plain3"), 1);
    Frames(1);
    const auto& list = canvas->drawList();
    const auto& cmds = list.cmds;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].texture, nullptr);
    EXPECT_EQ(cmds[0].indexCount, 12u);
    EXPECT_EQ(cmds[1].texture, sprite.get());
    EXPECT_EQ(cmds[1].indexCount, 12u);
    const Texture* atlas = label->resolvedFont()->atlas();
    EXPECT_EQ(cmds[2].texture, atlas);
    EXPECT_TRUE(cmds[2].alphaOnly);
    EXPECT_EQ(cmds[2].firstIndex, 24u);
    EXPECT_EQ(cmds[2].indexCount, 6u + 12u + 6u);  // the panel, "Go", the plain quad after it
    ASSERT_GE(atlas->solidUv.x, 0.0f);
    ASSERT_EQ(list.vertices.size(), 4u * 8u);
    for (size_t v : {size_t(16), size_t(19), size_t(28), size_t(31)}) EXPECT_EQ(list.vertices[v].uv, atlas->solidUv) << v;
    // The solid corner is full coverage all around the point drawn from.
    const int at = int(atlas->solidUv.x * float(atlas->width));
    for (int y = at - 1; y <= at; ++y)
        for (int x = at - 1; x <= at; ++x) EXPECT_EQ(atlas->rgba[(size_t(y) * size_t(atlas->width) + size_t(x)) * 4 + 3], 255);
}

// A renderer that draws nothing and keeps the overlay lists each frame handed it.
class OverlayRecorder : public RenderSystem {
public:
    std::vector<const UiDrawList*> drawn;

protected:
    void DrawFrame() override { drawn = overlay(); }
};

TEST_F(LayoutTest, FrameSubmitsCanvasesBySortOrderToTheRenderer) {
    // The renderer joins the frame before the UI: the canvases are in the same frame's picture.
    OverlayRecorder renderer;
    World::Get().RemoveSystem(&ui_);
    World::Get().AddSystem(&renderer);
    World::Get().AddSystem(&ui_);
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* hud = MakeCanvas("Hud", 0);
    Canvas* gone = MakeCanvas("Gone", 1);
    Frames(1);
    EXPECT_THAT(renderer.drawn, ElementsAre(&hud->drawList(), &gone->drawList(), &top->drawList()));
    EXPECT_EQ(top->drawList().sortOrder, 5);
    gone->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_THAT(renderer.drawn, ElementsAre(&hud->drawList(), &top->drawList()));
    GameObject::Destroy(top->gameObject());
    Frames(2);  // still drawn in the frame it is destroyed in, gone at that frame's end
    EXPECT_THAT(renderer.drawn, ElementsAre(&hud->drawList()));
    World::Get().RemoveSystem(&renderer);
}

// Scripts write placements in place; the end of a frame lays out again just the canvas they
// wrote in, and what it lays out is the new placement.
TEST_F(LayoutTest, OnlyTheCanvasSomethingChangedInIsLaidOutAgain) {
    struct Case {
        const char* what;
        void (*change)(RectTransform* e, RectTransform* sibling);
        bool both;  // a change to the scene's shape lays every canvas out
    };
    const Case cases[] = {
        {"nothing", [](RectTransform*, RectTransform*) {}, false},
        {"position", [](RectTransform* e, RectTransform*) { e->anchoredPosition.x += 10; }, false},
        {"size", [](RectTransform* e, RectTransform*) { e->sizeDelta = {30, 30}; }, false},
        {"anchors", [](RectTransform* e, RectTransform*) { e->SetAnchors({0, 0}, {0, 0}); }, false},
        {"scale", [](RectTransform* e, RectTransform*) { e->transform().SetLocalScale({2, 2, 1}); }, false},
        {"turn", [](RectTransform* e, RectTransform*) { e->transform().SetLocalEulerAngles({0, 0, 30}); }, false},
        {"image off", [](RectTransform* e, RectTransform*) { e->GetComponent<Image>()->SetEnabled(false); }, false},
        {"image on", [](RectTransform* e, RectTransform*) { e->GetComponent<Image>()->SetEnabled(true); }, false},
        {"image added", [](RectTransform*, RectTransform* s) { s->gameObject()->AddComponent<Image>(); }, false},
        {"order", [](RectTransform* e, RectTransform*) { e->gameObject()->SetSiblingIndex(1); }, true},
        {"hidden", [](RectTransform*, RectTransform* s) { s->gameObject()->SetActive(false); }, true},
    };
    Canvas* hud = MakeCanvas("Hud");
    Canvas* other = MakeCanvas("Other", 1);
    RectTransform* e = Element("E", hud->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    e->gameObject()->AddComponent<Image>();
    RectTransform* sibling = Element("S", hud->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Element("O", other->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    Frames(2);
    for (const Case& c : cases) {
        const uint64_t hudBefore = hud->layouts(), otherBefore = other->layouts();
        const UiRect was = e->screenRect();
        const size_t drawnWas = hud->drawn().size();
        c.change(e, sibling);
        Frames(1);
        const bool changed = std::string(c.what) != "nothing";
        EXPECT_EQ(hud->layouts() - hudBefore, changed ? 1u : 0u) << c.what;
        EXPECT_EQ(other->layouts() - otherBefore, c.both ? 1u : 0u) << c.what;
        // What the skipped or repeated layout left is what a full one makes.
        const UiRect kept = e->screenRect();
        const size_t drawnKept = hud->drawn().size();
        UiSystem::UpdateLayout();
        EXPECT_EQ(kept.x, e->screenRect().x) << c.what;
        EXPECT_EQ(kept.w, e->screenRect().w) << c.what;
        EXPECT_EQ(drawnKept, hud->drawn().size()) << c.what;
        if (std::string(c.what) == "position") EXPECT_EQ(kept.x, was.x + 10) << c.what;
        if (std::string(c.what) == "image off") EXPECT_EQ(drawnKept, drawnWas - 1) << c.what;
    }
    Screen::Get().Resize(2400, 1080);
    const uint64_t otherBefore = other->layouts();
    Frames(1);
    EXPECT_GT(other->layouts(), otherBefore) << "a new screen lays every canvas out";
}

}  // namespace
}  // namespace rr::test
