/*
 * Turns a tree of UI objects into screen rectangles and then into vertices. Layout() walks the
 * tree depth first, carrying a Frame (origin, scale, size) down from parent to child, and leaves
 * its results in the RectTransforms, the graphics and the parallel lists drawn_ and drawnTurn_.
 * Build() replays those lists into the draw list, so it depends on a Layout() having run before
 * it. Layout() also records what it read, and LayoutStands() compares that record with the present
 * state to tell whether the walk can be skipped. Enabled canvases register themselves in a shared
 * list, from which All() gives the drawing order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rr {
namespace {

// Handles rather than pointers: a world cleared in one go runs no OnDisable.
std::vector<Handle>& LiveCanvases() {
    static std::vector<Handle> c;
    return c;
}

}  // namespace

void Canvas::OnEnable() { LiveCanvases().push_back(handle()); }

void Canvas::OnDisable() {
    auto& live = LiveCanvases();
    live.erase(std::remove(live.begin(), live.end(), handle()), live.end());
}

std::vector<Canvas*> Canvas::All() {
    auto& live = LiveCanvases();
    std::vector<Canvas*> out;
    // Drops handles that no longer resolve to a canvas while gathering the rest; a canvas that is
    // merely inactive keeps its place but is not returned.
    live.erase(std::remove_if(live.begin(), live.end(), [&](Handle h) {
                   auto* c = dynamic_cast<Canvas*>(Object::Lookup(h));
                   if (!c) return true;
                   if (c->isActiveAndEnabled()) out.push_back(c);
                   return false;
               }),
               live.end());
    // Stable, so canvases with equal sortOrder stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

float Canvas::scaleFactor() const {
    const Screen& s = Screen::Get();
    // A size of zero or less would break the division or the logarithm below, so the scale falls
    // back to 1.
    if (s.width <= 0 || s.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float logW = std::log2(float(s.width) / referenceResolution.x);
    const float logH = std::log2(float(s.height) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms gives a geometric mean: a 2560x720 screen with a 1280x720 reference has
    // logW 1 and logH 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

UiRect Canvas::safeRect() const {
    const glm::vec4 a = Screen::Get().safeArea;
    return {a.x, a.y, a.z, a.w};
}

UiRect Canvas::RectOf(const Frame& f) {
    // Local (0,0) is the bottom-left; screen y grows downwards.
    const glm::vec2 far = f.origin + glm::vec2(f.scale.x * f.size.x, -f.scale.y * f.size.y);
    // A negative scale puts the far corner left of or below the origin; sorting the corners keeps
    // width and height from going negative.
    const float x0 = std::min(f.origin.x, far.x), x1 = std::max(f.origin.x, far.x);
    const float y0 = std::min(f.origin.y, far.y), y1 = std::max(f.origin.y, far.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas::Frame Canvas::Place(GameObject* o, const RectTransform* rt, const Frame& parent) {
    // Without a RectTransform an object simply fills its parent.
    const glm::vec2 aMin = rt ? rt->anchorMin : glm::vec2(0);
    const glm::vec2 aMax = rt ? rt->anchorMax : glm::vec2(1);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 offset = rt ? rt->anchoredPosition : glm::vec2(0);
    const glm::vec2 delta = rt ? rt->sizeDelta : glm::vec2(0);

    const glm::vec2 a0 = aMin * parent.size, a1 = aMax * parent.size;
    // With equal anchors the size is sizeDelta alone; with spread anchors sizeDelta is added to
    // the span, so -20 leaves the element 20 units smaller than it.
    const glm::vec2 size = (a1 - a0) + delta;
    const glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + offset;
    const glm::vec3 s3 = o->transform().localScale();
    const glm::vec2 k(s3.x, s3.y);
    // Local point p sits at pivotAt + k * (p - size * pivot) in the parent.
    const glm::vec2 inParent = pivotAt - k * size * pivot;
    Frame f;
    f.origin = parent.origin + glm::vec2(parent.scale.x * inParent.x, -parent.scale.y * inParent.y);
    f.scale = parent.scale * k;
    // The size stays in local units, before the element's own scale, because children anchor
    // against it and get the scale through f.scale.
    f.size = size;
    return f;
}

Canvas::Seen Canvas::SeenOf(GameObject* o, const RectTransform* rt) {
    Seen s;
    s.object = o;
    const auto& comps = o->components();
    s.components = comps.size();
    // The mask has 64 bits, and shifting by 64 or more would be undefined.
    for (size_t i = 0; i < comps.size() && i < 64; ++i)
        if (comps[i]->enabled()) s.enabled |= uint64_t(1) << i;
    if (rt) {
        s.anchorMin = rt->anchorMin, s.anchorMax = rt->anchorMax, s.pivot = rt->pivot;
        s.position = rt->anchoredPosition, s.size = rt->sizeDelta, s.ignoreSafeArea = rt->ignoreSafeArea;
    }
    s.scale = o->transform().localScale();
    s.rotation = o->transform().localRotation();
    return s;
}

bool Canvas::LayoutStands() const {
    const Screen& sc = Screen::Get();
    // The cheap canvas-wide checks come first, so the walk over the elements runs only when they
    // all match. sortOrder is not among them, since All() and Build() read it afresh.
    if (laidScene_ != GameObject::sceneChanges() || laidScreen_ != glm::ivec2(sc.width, sc.height) ||
        laidSafe_ != sc.safeArea || laidReference_ != referenceResolution || laidMatch_ != matchWidthOrHeight)
        return false;
    // Objects shown, hidden, made, destroyed or moved in the tree count as scene changes; what
    // is left is what scripts write in place.
    static const TypeInfo& kRect = TypeOf<RectTransform>();
    for (const Seen& was : seen_) {
        GameObject* o = was.object.get();
        if (!o) return false;
        const RectTransform* rt = nullptr;
        // Takes the first RectTransform, as PartsOf() does; a different choice here would make the
        // snapshots differ.
        for (const auto& c : o->components())
            if (c->typeInfo().IsA(&kRect)) {
                rt = static_cast<const RectTransform*>(c.get());
                break;
            }
        if (!(SeenOf(o, rt) == was)) return false;
    }
    return true;
}

void Canvas::Layout() {
    scale_ = scaleFactor();
    drawn_.clear();
    drawnTurn_.clear();
    turns_.clear();
    seen_.clear();
    ++layouts_;
    const Screen& s = Screen::Get();
    laidScene_ = GameObject::sceneChanges();
    laidScreen_ = {s.width, s.height};
    laidSafe_ = s.safeArea;
    laidReference_ = referenceResolution;
    laidMatch_ = matchWidthOrHeight;
    const UiRect safe = safeRect();
    // Both frames start at their bottom-left pixel and measure in canvas units: a 2560x1440 screen
    // at scale 2 is 1280x720 units.
    const Frame screen{{0, float(s.height)}, {scale_, scale_}, {float(s.width) / scale_, float(s.height) / scale_}};
    const Frame root{{safe.x, safe.y + safe.h}, {scale_, scale_}, {safe.w / scale_, safe.h / scale_}};

    GameObject* self = gameObject();
    const Parts own = PartsOf(self);
    seen_.push_back(SeenOf(self, own.rect));
    // The canvas's own anchors and offsets are not applied; it is given the safe area whatever
    // they say.
    if (own.rect) {
        own.rect->screen_ = safe;
        own.rect->size_ = root.size;
    }
    // The canvas itself covers the safe area and never turns.
    Collect(self, safe, -1);
    for (GameObject* child : self->children()) Visit(child, root, screen, true, -1);
}

// One look through an object's components for what the layout needs: the layout walks every
// element of the HUD each frame.
Canvas::Parts Canvas::PartsOf(const GameObject* o) {
    static const TypeInfo& kCanvas = TypeOf<Canvas>();
    static const TypeInfo& kRect = TypeOf<RectTransform>();
    Parts p;
    for (const auto& c : o->components()) {
        const TypeInfo& t = c->typeInfo();
        if (!p.rect && t.IsA(&kRect)) p.rect = static_cast<RectTransform*>(c.get());
        if (t.IsA(&kCanvas)) p.canvas = true;
    }
    return p;
}

void Canvas::Visit(GameObject* o, const Frame& parent, const Frame& screen, bool rootChild, int turn) {
    if (!o->activeInHierarchy()) return;
    const Parts parts = PartsOf(o);
    if (parts.canvas) return;  // a nested canvas draws itself
    RectTransform* rt = parts.rect;
    seen_.push_back(SeenOf(o, rt));
    // ignoreSafeArea counts only on direct children of the canvas; deeper elements are placed in
    // their parent's frame.
    const Frame& from = rootChild && rt && rt->ignoreSafeArea ? screen : parent;
    const Frame f = Place(o, rt, from);
    const UiRect r = RectOf(f);
    if (rt) {
        rt->screen_ = r;
        rt->size_ = f.size;
    }
    // Runs before Collect() and the children, so this element's graphics and its descendants share
    // the new index.
    turn = TurnOf(o, rt, from, f, turn);
    Collect(o, r, turn);
    for (GameObject* child : o->children()) Visit(child, f, screen, false, turn);
}

// Returns the index in turns_ that applies to this element: a new one if it turns, otherwise its
// parent's, which may be -1.
int Canvas::TurnOf(GameObject* o, const RectTransform* rt, const Frame& parent, const Frame& f, int parentTurn) {
    const glm::quat& q = o->transform().localRotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) return parentTurn;  // the usual case: no trigonometry
    float angle = glm::roll(q);
    if (std::fabs(angle) < 1e-6f) return parentTurn;
    // A mirrored parent (one negative scale) shows its children's turns the other way round.
    if (parent.scale.x * parent.scale.y < 0) angle = -angle;
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 at = f.origin + glm::vec2(f.scale.x * f.size.x * pivot.x, -f.scale.y * f.size.y * pivot.y);
    // Counter-clockwise on a screen whose y grows downwards. glm's matrices are column-major:
    // x' = c x + s y, y' = -s x + c y about the pivot.
    const float c = std::cos(angle), s = std::sin(angle);
    Turn t;
    t.m = glm::mat2(c, -s, s, c);
    // Chosen so that the pivot maps to itself: m * at + t = at.
    t.t = at - t.m * at;
    if (parentTurn >= 0) {  // the ancestors' turn comes after this element's own
        const Turn& p = turns_[static_cast<size_t>(parentTurn)];
        t.t = p.m * t.t + p.t;
        t.m = p.m * t.m;
    }
    turns_.push_back(t);
    return static_cast<int>(turns_.size()) - 1;
}

void Canvas::Collect(GameObject* o, const UiRect& r, int turn) {
    static const TypeInfo& kGraphic = TypeOf<Graphic>();
    for (const auto& c : o->components()) {
        if (!c->typeInfo().IsA(&kGraphic)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        // Set on disabled graphics too, though those are left out of the draw lists.
        g->rect_ = r;
        if (g->isActiveAndEnabled()) {
            drawn_.push_back(g);
            drawnTurn_.push_back(turn);
        }
    }
}

void Canvas::Build() {
    list_.Clear();
    list_.sortOrder = sortOrder;
    UiBuilder b(list_);
    for (size_t i = 0; i < drawn_.size(); ++i) {
        Graphic* g = drawn_[i].get();
        // A graphic destroyed since the layout leaves an empty ref; skipping it in place keeps i
        // valid for drawnTurn_.
        if (!g) continue;
        // Marks where this graphic's vertices begin, so the turn below leaves those of earlier
        // graphics alone.
        const size_t first = list_.vertices.size();
        UiPaint paint{b, g->rect_, scale_};
        g->Populate(paint);
        if (drawnTurn_[i] < 0) continue;
        // Graphics draw into their unturned rectangle; turn what this one appended.
        const Turn& t = turns_[static_cast<size_t>(drawnTurn_[i])];
        for (size_t v = first; v < list_.vertices.size(); ++v) list_.vertices[v].pos = t.m * list_.vertices[v].pos + t.t;
    }
}

void Canvas::Describe(Reflect<Canvas>& r) {
    r.field("sortOrder", &Canvas::sortOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}
RR_REGISTER(Canvas)

}  // namespace rr
