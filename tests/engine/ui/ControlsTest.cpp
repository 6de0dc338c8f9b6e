// Bindings the controls call, toggles and their groups, slider and scrollbar values.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        target = Recorded("Menu");
        World::Get().AddRoot(target);
        Calls().clear();
    }
    Toggle* MakeToggle(const std::string& name, glm::vec2 pos) {
        RectTransform* rt = Element(name, canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {80, 80});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->onValueChanged.push_back(Call(target, "TakeString", name));
        t->onValueChanged.push_back(Call(target, "TakeInt"));
        return t;
    }
    Canvas* canvas = nullptr;
    GameObject* target = nullptr;
};

TEST_F(ControlsTest, ClickCallsEachBindingWithItsConstant) {
    Button* play = MakeButton("Play", canvas->gameObject(), {0, 0}, {200, 100});
    play->onClick = {Call(target, "Ping"), Call(target, "TakeInt", 3), Call(target, "TakeFloat", 0.5f),
                     Call(target, "TakeString", "Level2"), Call(target, "TakeObject", play->gameObject())};
    int heard = 0;
    play->AddClickListener([&] { ++heard; });
    Frames(1);
    Tap(At({0, 0}));
    EXPECT_THAT(Heard(), ElementsAre("Menu.Ping", "Menu.TakeInt 3", "Menu.TakeFloat 0.500000",
                                     "Menu.TakeString Level2", "Menu.TakeObject Play"));
    EXPECT_EQ(heard, 1);
    // A binding whose target is gone is skipped; the rest still run.
    GameObject::Destroy(target);
    Frames(1);
    play->Click();
    EXPECT_EQ(heard, 2);
}

TEST_F(ControlsTest, ToggleTellsItsBindingsItsOwnValue) {
    Toggle* sound = MakeToggle("Sound", {0, 0});
    RectTransform* tick = Element("Tick", sound->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    sound->graphic = tick->gameObject()->AddComponent<Image>();
    sound->onValueChanged.push_back(Call(target, "TakeInt", 9));  // a constant wins over the value
    Frames(1);
    EXPECT_FALSE(sound->graphic->enabled());
    Tap(At({0, 0}));
    EXPECT_TRUE(sound->isOn);
    EXPECT_TRUE(sound->graphic->enabled());
    Tap(At({0, 0}));
    EXPECT_FALSE(sound->isOn);
    EXPECT_FALSE(sound->graphic->enabled());
    sound->SetIsOnWithoutNotify(true);  // loading a saved setting into the screen
    sound->SetIsOn(true);               // no change, nothing to tell
    EXPECT_THAT(Heard(), ElementsAre("Menu.TakeString Sound", "Menu.TakeInt 1", "Menu.TakeInt 9",
                                     "Menu.TakeString Sound", "Menu.TakeInt 0", "Menu.TakeInt 9"));
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* easy = MakeToggle("Easy", {-200, 0});
    Toggle* hard = MakeToggle("Hard", {200, 0});
    for (Toggle* t : {easy, hard}) {
        t->SetEnabled(false);  // joins the group when enabled again
        t->group = group;
    }
    easy->isOn = true;
    hard->isOn = true;  // two on at load: the later one gives way
    easy->SetEnabled(true);
    hard->SetEnabled(true);
    EXPECT_TRUE(easy->isOn);
    EXPECT_FALSE(hard->isOn);
    Frames(1);

    Tap(At({200, 0}));
    EXPECT_TRUE(hard->isOn);
    EXPECT_FALSE(easy->isOn);
    // The one giving way is told first, then the one turned on.
    EXPECT_THAT(Heard(), ElementsAre("Menu.TakeString Easy", "Menu.TakeInt 0", "Menu.TakeString Hard", "Menu.TakeInt 1"));
    Calls().clear();
    Tap(At({200, 0}));  // the one that is on stays on
    EXPECT_TRUE(hard->isOn);
    EXPECT_THAT(Heard(), IsEmpty());
    group->allowSwitchOff = true;
    Tap(At({200, 0}));
    EXPECT_FALSE(hard->isOn);
    EXPECT_EQ(group->ActiveToggles().size(), 0u);
}

TEST_F(ControlsTest, SliderValueIsClampedAndRounded) {
    auto* slider = Element("Speed", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40})
                       ->gameObject()
                       ->AddComponent<Slider>();
    slider->onValueChanged.push_back(Call(target, "TakeFloat"));
    slider->minValue = 10;
    slider->maxValue = 20;
    const std::tuple<float, bool, float> cases[] = {{15, false, 15}, {25, false, 20}, {-3, false, 10},
                                                    {12.6f, true, 13}, {12.4f, true, 12}};
    for (auto [set, whole, got] : cases) {
        slider->wholeNumbers = whole;
        slider->SetValue(set);
        EXPECT_FLOAT_EQ(slider->value, got) << set;
    }
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
    slider->SetValue(12);  // unchanged: not told
    slider->SetValueWithoutNotify(18);
    slider->value = 99;  // written straight by code: clamped when next drawn
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 20);
    EXPECT_THAT(Heard(), ElementsAre("Menu.TakeFloat 15.000000", "Menu.TakeFloat 20.000000", "Menu.TakeFloat 10.000000",
                                     "Menu.TakeFloat 13.000000", "Menu.TakeFloat 12.000000"));
}

TEST_F(ControlsTest, ScrollbarHandleShowsSizeAndFollowsTheDrag) {
    // A 400-pixel track (440..840) with a handle a quarter of its length.
    RectTransform* track = Element("Scroll", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {400, 30});
    track->gameObject()->AddComponent<Image>();
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    RectTransform* handle = Element("Handle", track->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle->gameObject()->AddComponent<Image>();
    bar->handleRect = handle;
    bar->size = 0.25f;
    bar->onValueChanged.push_back(Call(target, "TakeFloat"));
    Frames(1);
    EXPECT_FLOAT_EQ(handle->screenRect().x, 440);
    EXPECT_FLOAT_EQ(handle->screenRect().w, 100);

    // Taken 10 pixels right of the handle's centre and dragged 150 to the right: the handle
    // moves 150 of its 300 pixels of travel.
    Input::InjectTouchDown(1, {500, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value, 0);
    Input::InjectTouchMove(1, {650, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value, 0.5f);
    EXPECT_FLOAT_EQ(handle->screenRect().x, 590);
    Input::InjectTouchMove(1, {100, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value, 0);
    Input::InjectTouchUp(1, {100, 360});
    Frames(1);
    // A press on the track away from the handle brings the handle's centre there.
    Tap({840 - 50, 360});
    EXPECT_FLOAT_EQ(bar->value, 1);
    EXPECT_THAT(Heard(), ElementsAre("Menu.TakeFloat 0.500000", "Menu.TakeFloat 0.000000", "Menu.TakeFloat 1.000000"));
}

TEST_F(ControlsTest, PressedLookFollowsTheFinger) {
    Button* b = MakeButton("Shop", canvas->gameObject(), {0, 0}, {100, 100});
    b->normalColor = {1, 1, 1, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->GetComponent<Image>()->color = {1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(canvas->drawList().vertices[0].rgba, 0xFF0000FFu);
    Input::InjectTouchDown(1, At({0, 0}));
    Frames(1);
    EXPECT_EQ(canvas->drawList().vertices[0].rgba, 0x800000FFu);
    Input::InjectTouchUp(1, At({0, 0}));
    Frames(1);
    EXPECT_EQ(canvas->drawList().vertices[0].rgba, 0xFF0000FFu);
}

}  // namespace
}  // namespace rr::test
