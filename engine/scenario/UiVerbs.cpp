// The scenario verbs that act through the UI exactly as a finger would: the touch goes down on
// the middle of the element's rectangle (or, for `tap-at`, on a point of the canvas), the event
// system routes it to whatever is topmost there, and it lifts on a later frame. Also the reader
// behind `expect text`.
#include <charconv>
#include <map>
#include <optional>

#include "engine/input/Input.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioVerbs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

// Finger numbers far from any a device reports; each held press keeps its own.
constexpr int64_t kTapFinger = 9000;
constexpr int64_t kFirstPressFinger = 9100;

std::string Describe(glm::vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

/// Where a finger aimed at `target` lands, or an error when it cannot land on it.
std::optional<glm::vec2> Aim(GameObject* target, std::string& why) {
    if (!target->activeInHierarchy()) {
        why = target->path() + " is inactive";
        return std::nullopt;
    }
    UiSystem::UpdateLayout();
    auto* rect = target->GetComponent<RectTransform>();
    if (!rect) {
        why = target->path() + " is not a UI element";
        return std::nullopt;
    }
    const glm::vec2 at = rect->screenRect().center();
    GameObject* hit = EventSystem::Raycast(at);
    // The finger meets whatever is on top: the element itself, a part of it (a button's label),
    // or the control it is part of. Anything else covers it.
    if (!hit) {
        why = target->path() + " does not catch taps at " + Describe(at);
        return std::nullopt;
    }
    if (hit != target && !target->IsAncestorOf(hit) && !hit->IsAncestorOf(target)) {
        why = target->path() + " is covered by " + hit->path() + " at " + Describe(at);
        return std::nullopt;
    }
    return at;
}

GameObject* FindActiveText(GameObject* node, const std::string& label) {
    if (!node->activeInHierarchy()) return nullptr;
    if (auto* t = node->GetComponent<Text>(); t && t->text() == label) return node;
    for (GameObject* c : node->children())
        if (GameObject* f = FindActiveText(c, label)) return f;
    return nullptr;
}

// A finger down on a screen point, up again a frame later.
ScenarioOutcome TapScreen(ScenarioRunner& run, glm::vec2 at) {
    Input::InjectTouchDown(kTapFinger, at);
    run.Frame();
    Input::InjectTouchUp(kTapFinger, at);
    run.Frame();
    return ScenarioOutcome::Pass();
}

ScenarioOutcome TapAt(ScenarioRunner& run, GameObject* target) {
    std::string why;
    auto at = Aim(target, why);
    if (!at) return ScenarioOutcome::Error(why);
    return TapScreen(run, *at);
}

std::optional<float> Number(const ScenarioToken& t) {
    float v = 0;
    const char* end = t.text.data() + t.text.size();
    const auto [ptr, ec] = std::from_chars(t.text.data(), end, v);
    if (t.quoted || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// A finger down at `from`, slid to `to` over several frames (not in one jump), left down.
void Slide(ScenarioRunner& run, int64_t finger, glm::vec2 from, glm::vec2 to) {
    Input::InjectTouchDown(finger, from);
    run.Frame();
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        Input::InjectTouchMove(finger, from + (to - from) * (static_cast<float>(i) / kSteps));
        run.Frame();
    }
}

struct HeldPress {
    int64_t finger;
    glm::vec2 at;
};
std::map<std::string, HeldPress>& Held() {
    static std::map<std::string, HeldPress> held;
    return held;
}

}  // namespace

// `tap-at X Y`: X and Y are canvas reference pixels from the top-left, so a script means the
// same spot at every --size; they become screen pixels by the scale of the topmost canvas.
std::string CheckTapAt(const ScenarioLine& line) {
    if (line.args.size() != 2 || !Number(line.args[0]) || !Number(line.args[1])) return "expected: tap-at X Y";
    return "";
}

ScenarioOutcome TapAtVerb(ScenarioRunner& run, const ScenarioLine& line) {
    UiSystem::UpdateLayout();
    const std::vector<Canvas*> canvases = Canvas::All();
    if (canvases.empty()) return ScenarioOutcome::Error("no canvas to tap on");
    const glm::vec2 at = glm::vec2(*Number(line.args[0]), *Number(line.args[1])) * canvases.back()->scaleFactor();
    return TapScreen(run, at);
}

ScenarioOutcome KeyVerb(ScenarioRunner& run, const ScenarioLine& line) {
    // `back` is the phone's back key, which SDL hands over as a key once it is trapped.
    const SDL_Scancode key =
        line.verb == "back" ? SDL_SCANCODE_AC_BACK : SDL_GetScancodeFromName(line.args[0].text.c_str());
    Input::InjectKey(key, true);
    run.Frame();
    Input::InjectKey(key, false);
    run.Frame();
    return ScenarioOutcome::Pass();
}

ScenarioOutcome TapVerb(ScenarioRunner& run, const ScenarioLine& line) {
    PathLookup found = run.Find(line.args[0]);
    if (!found.object) return ScenarioOutcome::Error(found.why);
    return TapAt(run, found.object);
}

ScenarioOutcome TapTextVerb(ScenarioRunner& run, const ScenarioLine& line) {
    const std::string& label = line.args[0].text;
    for (GameObject* root : World::Get().roots())
        if (GameObject* t = FindActiveText(root, label)) return TapAt(run, t);
    return ScenarioOutcome::Error("no active text reads \"" + label + "\"");
}

ScenarioOutcome PressVerb(ScenarioRunner& run, const ScenarioLine& line) {
    const std::string& key = line.args[0].text;
    if (Held().count(key)) return ScenarioOutcome::Error(key + " is already pressed");
    PathLookup found = run.Find(line.args[0]);
    if (!found.object) return ScenarioOutcome::Error(found.why);
    std::string why;
    auto at = Aim(found.object, why);
    if (!at) return ScenarioOutcome::Error(why);
    const HeldPress p{kFirstPressFinger + static_cast<int64_t>(Held().size()), *at};
    Held()[key] = p;
    Input::InjectTouchDown(p.finger, p.at);
    run.Frame();
    return ScenarioOutcome::Pass();
}

ScenarioOutcome SwipeAtVerb(ScenarioRunner& run, const ScenarioLine& line) {
    UiSystem::UpdateLayout();
    const std::vector<Canvas*> canvases = Canvas::All();
    if (canvases.empty()) return ScenarioOutcome::Error("no canvas to swipe on");
    const float scale = canvases.back()->scaleFactor();
    auto point = [&](size_t i) { return glm::vec2(*Number(line.args[i]), *Number(line.args[i + 1])) * scale; };
    Slide(run, kTapFinger, point(0), point(2));
    Input::InjectTouchUp(kTapFinger, point(2));
    run.Frame();
    return ScenarioOutcome::Pass();
}

ScenarioOutcome ReleaseVerb(ScenarioRunner& run, const ScenarioLine& line) {
    auto it = Held().find(line.args[0].text);
    if (it == Held().end()) return ScenarioOutcome::Error(line.args[0].text + " is not pressed");
    Input::InjectTouchUp(it->second.finger, it->second.at);
    Held().erase(it);
    run.Frame();
    return ScenarioOutcome::Pass();
}

// `drag PATH DX DY`: the finger of a `press PATH` slides by reference pixels of the topmost
// canvas (as `tap-at` counts them) and stays down, as a thumb on a joystick does.
std::string CheckDrag(const ScenarioLine& line) {
    if (line.args.size() != 3 || !Number(line.args[1]) || !Number(line.args[2])) return "expected: drag PATH DX DY";
    return "";
}

ScenarioOutcome DragVerb(ScenarioRunner& run, const ScenarioLine& line) {
    auto it = Held().find(line.args[0].text);
    if (it == Held().end()) return ScenarioOutcome::Error(line.args[0].text + " is not pressed");
    UiSystem::UpdateLayout();
    const std::vector<Canvas*> canvases = Canvas::All();
    const float scale = canvases.empty() ? 1.0f : canvases.back()->scaleFactor();
    it->second.at += glm::vec2(*Number(line.args[1]), *Number(line.args[2])) * scale;
    Input::InjectTouchMove(it->second.finger, it->second.at);
    run.Frame();
    return ScenarioOutcome::Pass();
}

std::optional<std::string> ShownText(GameObject* o) {
    if (!o) return std::nullopt;
    if (auto* t = o->GetComponent<Text>()) return t->text();
    // A button or a panel reads as the first label inside it.
    if (auto* t = o->GetComponentInChildren<Text>(true)) return t->text();
    return std::nullopt;
}

}  // namespace rr
