#pragma once
// A drive world for the driving aids: physics, input and the UI joined to the frame on a 1280x720
// screen, a fresh saved-state store, and helpers that put a finger down where a player would.
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {

class AidsTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        Input::Reset();
        EventSystem::Reset();
        World::Get().AddSystem(&input_);
        World::Get().AddSystem(&ui_);
    }
    void TearDown() override {
        World::Get().RemoveSystem(&ui_);
        World::Get().RemoveSystem(&input_);
        DriveTest::TearDown();
        Input::Reset();
        EventSystem::Reset();
        Time::Get().timeScale = 1;
    }
    /// A canvas at the 1280x720 reference.
    static GameObject* Canvas(const std::string& name = "Canvas") {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<rr::Canvas>();
        return o;
    }
    /// An element with an image that catches fingers, centred `fromCentre` (y up) from the screen's centre.
    static GameObject* Element(const std::string& name, GameObject* parent, glm::vec2 fromCentre, glm::vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = fromCentre;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    /// Screen pixels of a point given from the centre, y up.
    static glm::vec2 At(glm::vec2 fromCentre) { return {640 + fromCentre.x, 360 - fromCentre.y}; }
    /// Frames until `seconds` of game time have passed.
    static void GameSeconds(double seconds) {
        const double end = Now() + seconds - 1e-6;
        for (int n = 0; Now() < end && n < 100000; ++n) Frame();
    }

private:
    InputSystem input_;
    UiSystem ui_;
};

}  // namespace rr::game::test
