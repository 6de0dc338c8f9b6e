#pragma once
// A running world with input and the UI joined to the frame, a 1280x720 screen, and helpers
// that build UI in code and put fingers down the way a player would.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/CoreFixture.h"

namespace rr::test {

class UiTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        EventSystem::Reset();
        EventSystem::SetWorldTapHandler(nullptr);
        World::Get().AddSystem(&input_);
        World::Get().AddSystem(&ui_);
    }
    void TearDown() override {
        World::Get().RemoveSystem(&ui_);
        World::Get().RemoveSystem(&input_);
        EventSystem::SetWorldTapHandler(nullptr);
        CoreTest::TearDown();
        EventSystem::Reset();
    }

    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    /// An element with a RectTransform: anchors, pivot, position and size in canvas units.
    static RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    /// A button with an image, its pivot at `pos` from the parent's centre.
    static Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<Button>();
    }
    /// Screen pixels of a canvas-unit point given from the centre, y up, at the 1280x720 reference.
    static glm::vec2 At(glm::vec2 fromCentre) { return {640 + fromCentre.x, 360 - fromCentre.y}; }

    /// A finger down and up again, a frame each.
    void Tap(glm::vec2 screen, int64_t finger = 1) {
        Input::InjectTouchDown(finger, screen);
        Frames(1);
        Input::InjectTouchUp(finger, screen);
        Frames(1);
    }

    /// The recorded calls that bindings made (lifecycle calls left out).
    static std::vector<std::string> Heard() {
        static const char* const kLifecycle[] = {"Awake", "OnEnable", "OnDisable", "Start",
                                                 "Update", "LateUpdate", "FixedUpdate", "OnDestroy"};
        std::vector<std::string> out;
        for (const auto& c : Calls()) {
            const std::string what = c.substr(c.find('.') + 1);
            if (std::find(std::begin(kLifecycle), std::end(kLifecycle), what) == std::end(kLifecycle)) out.push_back(c);
        }
        return out;
    }

    InputSystem input_;
    UiSystem ui_;
};

/// Sum of the triangle areas of a draw list, pixels squared.
inline float Area(const UiDrawList& l) {
    float a = 0;
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const glm::vec2 p = l.vertices[l.indices[i]].pos, q = l.vertices[l.indices[i + 1]].pos,
                        r = l.vertices[l.indices[i + 2]].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

/// A binding that calls `method` on the target's Recorder, with a constant or none.
inline ControlBinding Call(GameObject* target, const char* method, Value arg = {}) {
    ControlBinding b;
    b.target = target;
    b.type = &TypeOf<Recorder>();
    b.method = Name(method);
    b.arg = std::move(arg);
    return b;
}

}  // namespace rr::test
