// Pointers to controls: topmost wins, blocked and skipped elements, several fingers at once,
// clicks, drags, "over UI" and taps that fall through to the world.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Slider.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        log = Recorded("Log");
        World::Get().AddRoot(log);
    }
    /// A button that logs its clicks as "Log.TakeString <name>".
    Button* Logged(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        Button* b = MakeButton(name, parent ? parent : canvas->gameObject(), pos, size);
        b->onClick.push_back(Call(log, "TakeString", name));
        return b;
    }
    Canvas* canvas = nullptr;
    GameObject* log = nullptr;
};

TEST_F(EventSystemTest, TopmostElementTakesTheTap) {
    Logged("Under", {0, 0}, {300, 300});
    Logged("Over", {100, 0}, {300, 300});  // a later sibling draws on top
    Canvas* popup = MakeCanvas("Popup", 10);
    Logged("Popup", {-300, 0}, {100, 100}, popup->gameObject());
    Frames(1);

    Tap(At({120, 0}));   // both buttons: the later one
    Tap(At({-100, 0}));  // only the lower one
    Tap(At({-300, 0}));  // the popup canvas sorts above, though the lower button is there too
    Tap(At({600, 0}));   // nothing there
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString Over", "Log.TakeString Under", "Log.TakeString Popup"));
}

// What lies over a button decides whether a tap gets through to it.
TEST_F(EventSystemTest, BlockedAndSkippedElements) {
    struct Case {
        const char* what;
        std::function<void(Button*)> change;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"non-interactable button still blocks", [](Button* b) { b->interactable = false; }, {}},
        {"disabled button component still blocks", [](Button* b) { b->SetEnabled(false); }, {}},
        {"inactive object lets it through", [](Button* b) { b->gameObject()->SetActive(false); },
         {"Log.TakeString Under"}},
        {"disabled image lets it through", [](Button* b) { b->GetComponent<Image>()->SetEnabled(false); },
         {"Log.TakeString Under"}},
        {"no raycast target lets it through", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; },
         {"Log.TakeString Under"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        canvas = MakeCanvas();
        log = Recorded("Log");
        World::Get().AddRoot(log);
        Calls().clear();
        Logged("Under", {0, 0}, {200, 200});
        Button* over = Logged("Over", {0, 0}, {200, 200});
        c.change(over);
        Frames(1);
        Tap(At({0, 0}));
        EXPECT_EQ(Heard(), c.calls);
        EXPECT_FALSE(over->pressed());
    }
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtonsAtOnce) {
    Button* gas = MakeButton("Gas", canvas->gameObject(), {400, -200}, {150, 150});
    Button* brake = MakeButton("Brake", canvas->gameObject(), {-400, -200}, {150, 150});
    for (Button* b : {gas, brake}) {
        b->onPointerDown.push_back(Call(log, "TakeString", b->name() + " down"));
        b->onPointerUp.push_back(Call(log, "TakeString", b->name() + " up"));
    }
    Frames(1);
    Input::InjectTouchDown(11, At({400, -200}));
    Input::InjectTouchDown(12, At({-400, -200}));
    Frames(1);
    EXPECT_TRUE(gas->pressed());
    EXPECT_TRUE(brake->pressed());
    Frames(3);  // held fingers keep them down
    EXPECT_TRUE(gas->pressed() && brake->pressed());

    Input::InjectTouchUp(12, At({-400, -200}));
    Frames(1);
    EXPECT_TRUE(gas->pressed());
    EXPECT_FALSE(brake->pressed());
    // The gas finger slides off the pedal: still held until it lifts.
    Input::InjectTouchMove(11, At({0, 0}));
    Frames(1);
    EXPECT_TRUE(gas->pressed());
    Input::InjectTouchUp(11, At({0, 0}));
    Frames(1);
    EXPECT_FALSE(gas->pressed());
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString Gas down", "Log.TakeString Brake down",
                                     "Log.TakeString Brake up", "Log.TakeString Gas up"));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameControl) {
    Logged("A", {-200, 0}, {150, 150});
    Logged("B", {200, 0}, {150, 150});
    Frames(1);
    // Pressed on A, released on B: neither clicks.
    Input::InjectTouchDown(1, At({-200, 0}));
    Frames(1);
    Input::InjectTouchMove(1, At({200, 0}));
    Frames(1);
    Input::InjectTouchUp(1, At({200, 0}));
    Frames(1);
    EXPECT_THAT(Heard(), IsEmpty());
    // Off and back on again before release: a click.
    Input::InjectTouchDown(1, At({-200, 0}));
    Frames(1);
    Input::InjectTouchMove(1, At({0, 0}));
    Frames(1);
    Input::InjectTouchMove(1, At({-180, 10}));
    Frames(1);
    Input::InjectTouchUp(1, At({-180, 10}));
    Frames(1);
    // The mouse clicks the same way.
    Input::InjectMouseButton(0, true, At({200, 0}));
    Input::InjectMouseButton(0, false, At({200, 0}));
    Frames(2);
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString A", "Log.TakeString B"));
}

TEST_F(EventSystemTest, QuickTapWithinOneFrameStillClicks) {
    Logged("A", {0, 0}, {150, 150});
    Frames(1);
    Input::InjectTouchDown(1, At({0, 0}));
    Input::InjectTouchUp(1, At({0, 0}));
    Frames(2);
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString A"));
}

// A slow frame gathers two whole taps of one finger: each one clicks, and nothing is left held.
TEST_F(EventSystemTest, TwoTapsInOneSlowFrameBothClick) {
    Button* a = Logged("A", {0, 0}, {150, 150});
    Frames(1);
    for (int tap = 0; tap < 2; ++tap) {
        Input::InjectTouchDown(1, At({0, 0}));
        Input::InjectTouchUp(1, At({0, 0}));
    }
    Frames(4);
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString A", "Log.TakeString A"));
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(Input::touchCount(), 0);

    // The mouse: the first click's release and the second's press share a frame.
    Calls().clear();
    for (int click = 0; click < 2; ++click) {
        Input::InjectMouseButton(0, true, At({0, 0}));
        Input::InjectMouseButton(0, false, At({0, 0}));
    }
    Frames(4);
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeString A", "Log.TakeString A"));
    EXPECT_FALSE(a->pressed());
}

// Records what a drag delivers.
class DragProbe : public Component, public PointerHandler {
    RR_TYPE(DragProbe)
public:
    std::vector<std::string> seen;
    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(const PointerEventData& e) override { seen.push_back("down " + At(e.position)); }
    void OnDrag(const PointerEventData& e) override {
        seen.push_back("drag " + At(e.position) + " by " + At(e.delta) + " from " + At(e.pressPosition));
    }
    void OnPointerUp(const PointerEventData& e) override { seen.push_back("up " + At(e.position)); }
    static std::string At(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};
void DragProbe::Describe(Reflect<DragProbe>&) {}
RR_REGISTER(DragProbe)

TEST_F(EventSystemTest, DragFollowsTheFingerThatPressed) {
    RectTransform* pad = Element("Pad", canvas->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    pad->gameObject()->AddComponent<Image>();
    // The handler sits on the parent of what is hit: events find it up the hierarchy.
    RectTransform* knob = Element("Knob", pad->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    knob->gameObject()->AddComponent<Image>();
    auto* probe = pad->gameObject()->AddComponent<DragProbe>();
    Frames(1);
    Input::InjectTouchDown(3, {200, 520});
    Frames(1);
    Input::InjectTouchMove(3, {230, 500});
    Frames(1);
    Frames(1);  // standing still: no drag
    Input::InjectTouchMove(3, {900, 100});  // far outside: still the pad's drag
    Input::InjectTouchDown(4, {1000, 100}); // another finger elsewhere changes nothing here
    Frames(1);
    Input::InjectTouchUp(3, {900, 100});
    Frames(1);
    EXPECT_THAT(probe->seen, ElementsAre("down 200,520", "drag 230,500 by 30,-20 from 200,520",
                                         "drag 900,100 by 670,-400 from 200,520", "up 900,100"));
}

TEST_F(EventSystemTest, SliderFollowsADrag) {
    // A 400-unit track centred on screen (pixels 440..840) with fill and handle parts.
    RectTransform* track = Element("Volume", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {400, 40});
    track->gameObject()->AddComponent<Image>();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Element("Fill", track->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handle = Element("Handle", track->gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    handle->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.push_back(Call(log, "TakeFloat"));
    Frames(1);

    Input::InjectTouchDown(1, {540, 360});  // a quarter along
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    Input::InjectTouchMove(1, {740, 300});  // three quarters, above the track
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    EXPECT_FLOAT_EQ(fill->screenRect().w, 300);
    EXPECT_FLOAT_EQ(handle->screenRect().center().x, 740);
    Input::InjectTouchMove(1, {2000, 360});  // past the end
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 1.f);
    Input::InjectTouchUp(1, {2000, 360});
    Frames(1);
    EXPECT_THAT(Heard(), ElementsAre("Log.TakeFloat 0.250000", "Log.TakeFloat 0.750000", "Log.TakeFloat 1.000000"));
}

TEST_F(EventSystemTest, PointerOverUiOnAndOff) {
    Logged("Pause", {0, 0}, {100, 100});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Input::InjectMouseMove(At({0, 0}));
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(-1));
    Input::InjectMouseMove(At({300, 0}));
    Input::InjectTouchDown(7, At({10, 10}));
    Frames(1);
    // The mouse is off it, a finger is on it.
    const int finger = Input::GetTouch(0).fingerId;
    EXPECT_TRUE(EventSystem::IsPointerOverUI(finger));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(finger + 1));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::InjectTouchMove(7, At({300, 300}));
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(finger));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::Raycast(At({0, 0})), GameObject::Find("Canvas/Pause"));
}

TEST_F(EventSystemTest, PressesOffTheUiGoToTheWorld) {
    Logged("Pause", {0, 0}, {100, 100});
    std::vector<std::pair<glm::vec2, int>> taps;
    EventSystem::SetWorldTapHandler([&](glm::vec2 p, int id) { taps.emplace_back(p, id); });
    Frames(1);
    Tap(At({0, 0}));
    Tap({100, 600}, 5);
    Input::InjectMouseButton(0, true, {50, 60});
    Frames(1);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].first, glm::vec2(100, 600));
    EXPECT_EQ(taps[1], std::make_pair(glm::vec2(50, 60), -1));
}

TEST_F(EventSystemTest, CodeCanHoldAButtonWithoutEvents) {
    Button* left = Logged("Left", {0, 0}, {100, 100});
    left->onPointerDown.push_back(Call(log, "Ping"));
    Frames(1);
    left->SetPressed(true);
    Frames(1);
    EXPECT_TRUE(left->pressed());
    EXPECT_EQ(left->GetComponent<Image>()->tint(), left->pressedColor);
    left->SetPressed(false);
    left->interactable = false;
    Frames(1);
    EXPECT_FALSE(left->pressed());
    EXPECT_EQ(left->GetComponent<Image>()->tint(), left->disabledColor);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(EventSystemTest, AControlGoneMidPressIsLetGo) {
    Button* a = Logged("A", {0, 0}, {100, 100});
    Frames(1);
    Input::InjectTouchDown(1, At({0, 0}));
    Frames(1);
    EXPECT_TRUE(a->pressed());
    GameObject::Destroy(a->gameObject());
    Frames(1);
    Input::InjectTouchUp(1, At({0, 0}));
    Frames(2);
    EXPECT_THAT(Heard(), IsEmpty());
    // A finger that vanishes without lifting (input reset) is let go without a click.
    Button* b = Logged("B", {0, 0}, {100, 100});
    Frames(1);
    Input::InjectTouchDown(2, At({0, 0}));
    Frames(1);
    EXPECT_TRUE(b->pressed());
    Input::Reset();
    Frames(1);
    EXPECT_FALSE(b->pressed());
    EXPECT_THAT(Heard(), IsEmpty());
}

}  // namespace
}  // namespace rr::test
