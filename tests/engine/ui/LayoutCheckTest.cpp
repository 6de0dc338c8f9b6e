// The screen-shape check: what it finds on a small canvas, and what it lets be by rule.
#include "tests/engine/ui/UiFixture.h"

#include <functional>

#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds small canvases and compares what the layout check reports with the expected kinds, in
// order and number. The first test runs a table of scenes through CheckLayout, which judges what
// is showing. The second hides a page and a card, lets CheckLayoutWithEveryPanel show them in
// turn, and then checks that the active flags are as they were before.
class LayoutCheckTest : public UiTest {
protected:
    // Position and size are in canvas units from the parent's centre, y upward. The text is
    // centred in its box, so a case can let the box overlap something while the word itself stays
    // clear.
    static Text* Label(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size, std::string s) {
        RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize = 24;
        t->alignment = "MiddleCenter";
        t->raycastTarget = false;
        t->SetText(std::move(s));
        return t;
    }
    // Keeps order and repeats, so a collision reported twice fails the comparison.
    static std::vector<std::string> Kinds(const std::vector<LayoutFinding>& found) {
        std::vector<std::string> out;
        for (const auto& f : found) out.push_back(f.kind);
        return out;
    }
};

TEST_F(LayoutCheckTest, FindsWhatATapOrAnEyeTripsOverAndLetsDeliberateLayersBe) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> build;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {"two buttons sharing pixels",
         [](GameObject* c) {
             MakeButton("A", c, {0, 0}, {200, 80});
             MakeButton("B", c, {150, 0}, {200, 80});
         },
         {"overlap"}},
        {"a button and a text beside it touching its ink",
         [](GameObject* c) {
             // The button reaches 40 units above centre and the text is centred at 30, so the word
             // itself lies over the button, not just its box.
             MakeButton("A", c, {0, 0}, {200, 80});
             Label("Note", c, {0, 30}, {400, 40}, "Showroom");
         },
         {"overlap"}},
        {"a label in its own button, a text in a roomy box beside it",
         [](GameObject* c) {
             // The Title box spans 30 to 110 and so dips 10 units under the button's top edge at
             // 40, but its 24-unit text is centred at 70.
             Button* b = MakeButton("A", c, {0, 0}, {200, 80});
             Label("Label", b->gameObject(), {0, 0}, {180, 60}, "PLAY");
             // the box reaches under the button, the word itself stays clear of it
             Label("Title", c, {0, 70}, {600, 80}, "Go");
         },
         {}},
        {"a popup's card over a button it hides whole",
         [](GameObject* c) {
             // The card reaches 250 units either side of centre and the button only 100, so
             // nothing of the button is left showing.
             MakeButton("Under", c, {0, 0}, {200, 80});
             RectTransform* card = Element("Card", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 300});
             card->gameObject()->AddComponent<Image>();
             MakeButton("Ok", card->gameObject(), {0, -60}, {200, 80});
         },
         {}},
        {"a button half over a card beside it, another wholly on it",
         [](GameObject* c) {
             // The card spans x from -350 to -50. Unlock spans -80 to 40 and straddles its right
             // edge; OnIt spans -310 to -190 and lies within it, so only one overlap is due.
             RectTransform* card = Element("Card", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {300, 200});
             card->gameObject()->AddComponent<Image>();
             MakeButton("Unlock", c, {-20, 0}, {120, 80});
             MakeButton("OnIt", c, {-250, 0}, {120, 80});
         },
         {"overlap"}},
        {"a text longer than its one-line box", [](GameObject* c) { Label("Stats", c, {0, 0}, {120, 30}, "Weight 2800 kg"); },
         {"cut off"}},
        {"a button smaller than a thumb", [](GameObject* c) { MakeButton("Tiny", c, {0, 0}, {120, 36}); }, {"too small"}},
        {"a button in the notch",
         [](GameObject* c) {
             // The left edge is 660 units from the centre, beyond half of the 1280-wide screen
             // even before the inset is counted.
             MakeButton("Back", c, {-600, 0}, {120, 80});
         },
         {"outside the safe area"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        // Every case gets the same inset, set before the resize and before the canvas is made, so
        // the other scenes must also stay clear of it.
        Screen::Get().insets = {100, 0, 0, 0};
        Screen::Get().Resize(1280, 720);
        Canvas* canvas = MakeCanvas();
        c.build(canvas->gameObject());
        EXPECT_EQ(Kinds(CheckLayout()), c.kinds);
    }
}

TEST_F(LayoutCheckTest, ShowsEachPanelAndEachStandInOnceAndPutsThemBack) {
    Canvas* canvas = MakeCanvas();
    GameObject* root = canvas->gameObject();
    GameObject* home = Element("Home", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    MakeButton("Play", home, {0, 0}, {200, 80});
    // A second page, hidden, whose two buttons collide; it stands in for Home while it shows.
    GameObject* shop = Element("Shop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    MakeButton("Back", shop, {-300, 200}, {200, 80});
    // Back ends at x = -200 and Quick starts at -250, so they share 50 units.
    MakeButton("Quick", shop, {-150, 200}, {200, 80});
    // Two cards in one place taking turns; the hidden one's text does not fit.
    RectTransform* cards = Element("Cards", shop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 100});
    Label("Card0", cards->gameObject(), {0, 0}, {300, 40}, "Light");
    Label("Card1", cards->gameObject(), {0, 0}, {300, 40}, "Top speed 110 km/h   Weight 2800 kg")
        ->gameObject()
        ->SetActive(false);
    shop->SetActive(false);

    const std::vector<LayoutFinding> found = CheckLayoutWithEveryPanel();
    // The buttons still collide while Card1 is showing, yet the overlap is listed once, under the
    // first state that had it.
    ASSERT_THAT(Kinds(found), ElementsAre("overlap", "cut off"));
    EXPECT_EQ(found[0].shown, "Canvas/Shop");
    EXPECT_EQ(found[1].shown, "Canvas/Shop, Canvas/Shop/Cards/Card1 in place of Card0");
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(GameObject::Find("Canvas/Shop/Cards/Card0") == nullptr);  // still hidden with its page
    // Showing the page lets Find reach the cards, so their own flags can be read: Card0 on and
    // Card1 off, as set up.
    shop->SetActive(true);
    EXPECT_TRUE(GameObject::Find("Canvas/Shop/Cards/Card0")->activeSelf());
    EXPECT_FALSE(cards->gameObject()->FindChild("Card1")->activeSelf());
    shop->SetActive(false);
    // With Shop hidden again its faults do not count, because CheckLayout leaves hidden panels as
    // they are.
    EXPECT_THAT(CheckLayout(), IsEmpty());
}

}  // namespace
}  // namespace rr::test
