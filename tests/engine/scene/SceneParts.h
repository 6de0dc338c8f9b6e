#pragma once
// Small components for the scene file tests: one field of every kind, a control binding list,
// and a pair of types where one derives from the other (for picking a component by type).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr::test {

class Panel : public Component {
    RR_TYPE(Panel)
public:
    std::string caption;
    std::string type = "Simple";  // shares its name with the component's own "type" key
};

class FancyPanel : public Panel {
    RR_TYPE(FancyPanel)
public:
    int glow = 0;
};

class Gadget : public Component {
    RR_TYPE(Gadget)
public:
    /// How many Gadgets exist right now, to see that a failed load deletes what it built.
    static int& Live();
    Gadget() { ++Live(); }
    ~Gadget() override { --Live(); }

    bool on = false;
    int count = 0;
    float speed = 0;
    std::string title;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    glm::quat turn{1, 0, 0, 0};
    std::vector<int> steps;
    std::vector<glm::vec3> points;
    std::vector<std::string> words;
    Ref<GameObject> target;
    Ref<Panel> panel;
    std::vector<Ref<Panel>> panels;
    Bindings onClick;
};

}  // namespace rr::test
