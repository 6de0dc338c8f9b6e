/*
 * Turns the frame's touches and mouse state into down, drag, up and click calls on UI components.
 * Process feeds Press, Move and Release, which share one map of pointers in flight, keyed by
 * pointer id. Press decides which components the pointer belongs to, and later events go to those,
 * wherever the pointer is by then. Hit tests read the graphics and rectangles of the last canvas
 * layout, so layout has to run first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace rr {
namespace {

// What one pointer pressed, held by handle so a control destroyed mid-press is simply gone.
struct PointerState {
    // Each is looked up on its own, so a press on a button inside a drag pad can give the click to
    // the button and the drag to the pad.
    Handle down, click, drag;
    glm::vec2 press{0}, last{0};
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> p;
    return p;
}

EventSystem::WorldTapHandler& TapHandler() {
    static EventSystem::WorldTapHandler h;
    return h;
}

// Looked up again at each delivery: a control destroyed or disabled since the press gets nothing
// more.
PointerHandler* HandlerOf(Handle h) {
    auto* c = dynamic_cast<Component*>(Object::Lookup(h));
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

// The first live handler of `kind` on the hit object or up its parents.
Handle FindHandler(GameObject* hit, unsigned kind) {
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->pointerEvents() & kind)) return c->handle();
        }
    return {};
}

PointerEventData EventFor(int id, glm::vec2 pos, const PointerState& s) {
    return {id, pos, pos - s.last, s.press};
}

void Press(int id, glm::vec2 pos) {
    PointerState s;
    s.press = s.last = pos;
    Graphic* g = EventSystem::RaycastGraphic(pos);
    if (g) {
        GameObject* hit = g->gameObject();
        s.down = FindHandler(hit, PointerHandler::kDown);
        s.click = FindHandler(hit, PointerHandler::kClick);
        s.drag = FindHandler(hit, PointerHandler::kDrag);
    }
    // Stored even when no UI was hit. The empty handles then make later moves and the release of
    // this pointer do nothing.
    Pointers()[id] = s;
    if (!g) {
        if (TapHandler()) TapHandler()(pos, id);
        return;
    }
    if (PointerHandler* h = HandlerOf(s.down)) h->OnPointerDown(EventFor(id, pos, s));
}

void Move(int id, glm::vec2 pos) {
    auto it = Pointers().find(id);
    if (it == Pointers().end() || pos == it->second.last) return;
    // Built before last is updated, since delta is measured from it: from (100, 50) to (104, 50)
    // gives (4, 0).
    const PointerEventData e = EventFor(id, pos, it->second);
    it->second.last = pos;
    if (PointerHandler* h = HandlerOf(it->second.drag)) h->OnDrag(e);
}

void Release(int id, glm::vec2 pos, bool mayClick) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    const PointerState s = it->second;
    // Erased before any handler runs, so a handler that calls Reset() cannot disturb this release,
    // which works from the copy.
    Pointers().erase(it);
    const PointerEventData e = EventFor(id, pos, s);
    // The up goes to whichever component took the down. There is no separate search for kUp.
    if (PointerHandler* h = HandlerOf(s.down)) h->OnPointerUp(e);
    if (!mayClick || s.click == Handle{}) return;
    // A click needs the release over the very control that was pressed.
    Graphic* g = EventSystem::RaycastGraphic(pos);
    // Handlers are compared, not graphics, so pressing a button's label and releasing on its
    // background still clicks. The test runs after OnPointerUp and sees what that changed.
    if (!g || !(FindHandler(g->gameObject(), PointerHandler::kClick) == s.click)) return;
    if (PointerHandler* h = HandlerOf(s.click)) h->OnPointerClick(e);
}

}  // namespace

void EventSystem::Process() {
    const std::vector<Touch> touches = Input::touches();  // handlers may change input
    std::vector<int> present;
    for (const Touch& t : touches) {
        present.push_back(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: Press(t.fingerId, t.position); break;
            case TouchPhase::Moved: Move(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: Release(t.fingerId, t.position, true); break;
            case TouchPhase::Canceled: Release(t.fingerId, t.position, false); break;
        }
    }
    // A press and a release in one frame: when the mouse was already held, the release ends
    // that earlier press and the new press starts after it; otherwise it is one quick click.
    const MouseState m = Input::mouse();
    // A pointer -1 in the map means the mouse was already down. After releasing and pressing
    // again, the second release below is skipped, and the new press stays in flight.
    const bool releaseFirst = m.up[0] && m.down[0] && Pointers().count(-1);
    if (releaseFirst) Release(-1, m.position, true);
    if (m.down[0]) Press(-1, m.position);
    else if (m.held[0]) Move(-1, m.position);
    if (m.up[0] && !releaseFirst) Release(-1, m.position, true);
    if (m.held[0] || m.down[0]) present.push_back(-1);

    // A pointer that vanished without a release (input reset, focus lost) lets go, no click.
    std::vector<int> stale;
    // Ids are gathered first because Release erases from the map being walked.
    for (const auto& [id, s] : Pointers())
        if (std::find(present.begin(), present.end(), id) == present.end()) stale.push_back(id);
    for (int id : stale) Release(id, Pointers()[id].last, false);
}

Graphic* EventSystem::RaycastGraphic(glm::vec2 p) {
    const std::vector<Canvas*> canvases = Canvas::All();
    // All() is sorted lowest first and drawn() is in draw order, so walking both backwards meets
    // the topmost graphic first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& drawn = (*c)->drawn();
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            Graphic* g = it->get();
            if (g && g->raycastTarget && g->isActiveAndEnabled() && g->screenRect().Contains(p)) return g;
        }
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 p) {
    Graphic* g = RaycastGraphic(p);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (pointerId == -1) {
        if (Input::mouse().present && RaycastGraphic(Input::mouse().position)) return true;
        for (const Touch& t : Input::touches())
            if (RaycastGraphic(t.position)) return true;
        return false;
    }
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return RaycastGraphic(t.position) != nullptr;
    return false;
}

void EventSystem::SetWorldTapHandler(WorldTapHandler fn) { TapHandler() = std::move(fn); }

// Handlers get no up or click for the pointers dropped here.
void EventSystem::Reset() { Pointers().clear(); }

void EventSystem::Describe(Reflect<EventSystem>&) {}
RR_REGISTER(EventSystem)

}  // namespace rr
