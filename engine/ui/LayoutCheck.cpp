#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rr {
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

struct Item {
    GameObject* object = nullptr;
    UiRect rect;
    size_t order = 0;       // place in the drawing of every canvas, lowest first
    bool control = false;   // a text otherwise
    bool tappable = false;  // a control that takes taps (a progress bar only shows)
    const Text* text = nullptr;
    const Canvas* canvas = nullptr;
};

struct Surface {
    GameObject* object = nullptr;
    UiRect rect;
    size_t order = 0;
};

bool Holds(const GameObject* outer, const GameObject* inner) {
    for (const GameObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

bool Inside(const UiRect& in, const UiRect& out) {
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
           in.y + in.h <= out.y + out.h + kSlack;
}

bool Share(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::string Px(const UiRect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return b;
}

std::string Label(const Item& i) {
    std::string s = i.object->path();
    if (i.text) s += " \"" + i.text->text() + "\"";
    return s + " " + Px(i.rect);
}

// Where the text's ink lies, laid out as it is drawn (Text::Populate), and its whole size.
TextLayout LayOut(const Text& t, float scale) {
    Font* f = t.resolvedFont();
    if (!f) return {};
    const int px = std::clamp(int(std::lround(float(t.fontSize) * scale)), 1, Font::kMaxPixels);
    return LayoutText(*f, t.text(), px, t.wrap ? t.screenRect().w : 0.f, t.lineSpacing);
}

glm::vec2 AlignOf(const std::string& a) {
    const float x = a.ends_with("Left") ? 0 : a.ends_with("Right") ? 1 : 0.5f;
    const float y = a.starts_with("Upper") ? 0 : a.starts_with("Lower") ? 1 : 0.5f;
    return {x, y};
}

}  // namespace

std::vector<LayoutFinding> CheckLayout() {
    UiSystem::UpdateLayout();
    std::vector<Item> items;
    std::vector<Surface> surfaces;
    size_t order = 0;
    // The controls, by the first thing drawn on or under them.
    std::vector<std::pair<GameObject*, const Canvas*>> controlsSeen;
    for (Canvas* c : Canvas::All()) {
        for (const Ref<Graphic>& ref : c->drawn()) {
            const Graphic* g = ref.get();
            ++order;
            if (!g || g->drawColor().w <= 0.01f) continue;
            GameObject* o = g->gameObject();
            if (g->raycastTarget) surfaces.push_back({o, g->screenRect(), order});
            if (const auto* t = dynamic_cast<const Text*>(g); t && !t->text().empty()) {
                const TextLayout l = LayOut(*t, c->scaleFactor());
                const UiRect& r = t->screenRect();
                const glm::vec2 a = AlignOf(t->alignment);
                Item i{o, {r.x + (r.w - l.width) * a.x, r.y + (r.h - l.height) * a.y, l.width, l.height}, order, false,
                       false, t, c};
                items.push_back(i);
            }
        }
    }
    for (Selectable* s : Selectable::All()) {
        GameObject* o = s->gameObject();
        const auto* rt = o->GetComponent<RectTransform>();
        if (!rt || !s->isActiveAndEnabled() || !o->activeInHierarchy()) continue;
        // Its place in the drawing: the first graphic drawn on it or under it.
        size_t first = 0;
        const Canvas* canvas = nullptr;
        size_t n = 0;
        for (Canvas* c : Canvas::All())
            for (const Ref<Graphic>& ref : c->drawn()) {
                ++n;
                if (!first && ref.get() && Holds(o, ref->gameObject())) {
                    first = n;
                    canvas = c;
                }
            }
        if (!canvas) continue;  // on no live canvas, or nothing of it drawn
        items.push_back({o, rt->screenRect(), first, true, s->interactable, nullptr, canvas});
    }

    // Out of sight and out of reach: wholly under a surface drawn later that is not part of it.
    auto covered = [&](GameObject* o, const UiRect& r, size_t at) {
        return std::any_of(surfaces.begin(), surfaces.end(), [&](const Surface& s) {
            return s.order > at && !Holds(o, s.object) && !Holds(s.object, o) && Inside(r, s.rect);
        });
    };
    std::vector<const Item*> seen;
    for (const Item& i : items)
        if (!covered(i.object, i.rect, i.order)) seen.push_back(&i);
    // The surfaces in sight that are not a control's own look (controls meet controls above).
    std::vector<Surface> shown;
    for (const Surface& s : surfaces)
        if (!covered(s.object, s.rect, s.order) &&
            std::none_of(items.begin(), items.end(), [&](const Item& i) { return i.control && Holds(i.object, s.object); }))
            shown.push_back(s);

    std::vector<LayoutFinding> out;
    for (size_t a = 0; a < seen.size(); ++a) {
        const Item& i = *seen[a];
        for (size_t b = a + 1; b < seen.size(); ++b) {
            const Item& j = *seen[b];
            if (Holds(i.object, j.object) || Holds(j.object, i.object)) continue;
            if (Share(i.rect, j.rect)) out.push_back({"overlap", Label(i) + " and " + Label(j), {}});
        }
        // A control half on a surface that is not its own reads as one laid over the other, and
        // the half under a later surface loses its taps; wholly on one, it is its background.
        if (i.control)
            for (const Surface& s : shown)
                if (!Holds(i.object, s.object) && !Holds(s.object, i.object) && Share(i.rect, s.rect) &&
                    !Inside(i.rect, s.rect) && !Inside(s.rect, i.rect))
                    out.push_back({"overlap", Label(i) + " and " + s.object->path() + " " + Px(s.rect), {}});
        const UiRect safe = i.canvas->safeRect();
        if (!Inside(i.rect, safe)) out.push_back({"outside the safe area", Label(i) + " safe " + Px(safe), {}});
        if (i.text) {
            const UiRect& box = i.text->screenRect();
            if (i.rect.w > box.w + 1 || i.rect.h > box.h + 1)
                out.push_back({"cut off", Label(i) + " needs more than its box " + Px(box), {}});
        }
        if (i.tappable) {
            const float least = kThumbMillimetres / 25.4f * kDotsPerInchAtScale1 * i.canvas->scaleFactor();
            if (std::min(i.rect.w, i.rect.h) + kSlack < least) {
                char b[64];
                std::snprintf(b, sizeof b, " under %.0f px", least);
                out.push_back({"too small", Label(i) + b, {}});
            }
        }
    }
    return out;
}

std::vector<LayoutFinding> CheckLayoutWithEveryPanel() {
    std::vector<LayoutFinding> out = CheckLayout();
    std::set<std::string> known;
    for (const auto& f : out) known.insert(f.kind + f.what);

    auto fills = [](GameObject* o) {
        const auto* rt = o->GetComponent<RectTransform>();
        return rt && rt->anchorMin == glm::vec2(0) && rt->anchorMax == glm::vec2(1) && rt->sizeDelta == glm::vec2(0);
    };
    auto isPage = [&](GameObject* o) {
        return fills(o) && !o->GetComponent<RectTransform>()->ignoreSafeArea && !o->GetComponent<Graphic>();
    };
    auto isBlocker = [&](GameObject* o) {
        const auto* g = o->GetComponent<Graphic>();
        return fills(o) && g && g->raycastTarget;
    };
    auto note = [&](std::vector<LayoutFinding> found, const std::string& shown) {
        for (LayoutFinding& f : found)
            if (known.insert(f.kind + f.what).second) {
                f.shown = shown;
                out.push_back(std::move(f));
            }
    };
    // An element hidden in the very place a twin of it shows (same anchors, pivot, position and
    // size) takes turns with it: the showroom's vehicle cards, a strip's icons. Each stands in once.
    auto twin = [](const GameObject* a, const GameObject* b) {
        const auto* x = a->GetComponent<RectTransform>();
        const auto* y = b->GetComponent<RectTransform>();
        return x && y && x->anchorMin == y->anchorMin && x->anchorMax == y->anchorMax && x->pivot == y->pivot &&
               x->anchoredPosition == y->anchoredPosition && x->sizeDelta == y->sizeDelta;
    };
    std::function<void(GameObject*, const std::string&)> standIns = [&](GameObject* o, const std::string& shown) {
        const std::vector<GameObject*> kids = o->children();
        for (GameObject* k : kids) {
            if (k->activeSelf()) continue;
            const auto shows = std::find_if(kids.begin(), kids.end(), [&](GameObject* s) {
                return s != k && s->activeSelf() && twin(s, k);
            });
            if (shows == kids.end()) continue;
            (*shows)->SetActive(false);
            k->SetActive(true);
            note(CheckLayout(), shown + ", " + k->path() + " in place of " + (*shows)->name());
            k->SetActive(false);
            (*shows)->SetActive(true);
        }
        for (GameObject* k : kids)
            if (k->activeSelf()) standIns(k, shown);
    };
    auto look = [&](GameObject* shown, const std::string& said) {
        const std::string where = said.empty() ? shown->path() : said;
        note(CheckLayout(), where);
        // The canvas's own children are its pages and panels, taken in turn below.
        if (shown->GetComponent<Canvas>())
            for (GameObject* k : shown->children()) {
                if (k->activeSelf()) standIns(k, where);
            }
        else
            standIns(shown, where);
    };
    // The canvases first, as showing a panel may bring a canvas of its own into play.
    std::vector<GameObject*> roots;
    for (Canvas* c : Canvas::All()) roots.push_back(c->gameObject());
    for (GameObject* root : roots) {
        const std::vector<GameObject*> kids = root->children();
        // A panel opens from a page, not over another full-screen panel: whatever covers the
        // screen now (a first-run dialogue) is closed while the others show.
        std::vector<GameObject*> covering;
        for (GameObject* o : kids)
            if (o->activeSelf() && isBlocker(o)) covering.push_back(o);
        for (GameObject* o : covering) o->SetActive(false);
        if (!covering.empty()) look(root, "nothing over the pages of " + root->path());
        for (GameObject* panel : kids) {
            if (panel->activeSelf() || std::find(covering.begin(), covering.end(), panel) != covering.end()) continue;
            std::vector<GameObject*> stoodIn;
            if (isPage(panel))
                for (GameObject* other : kids)
                    if (other != panel && other->activeSelf() && isPage(other)) stoodIn.push_back(other);
            for (GameObject* o : stoodIn) o->SetActive(false);
            panel->SetActive(true);
            look(panel, {});
            panel->SetActive(false);
            for (GameObject* o : stoodIn) o->SetActive(true);
        }
        for (GameObject* o : covering) o->SetActive(true);
    }
    UiSystem::UpdateLayout();
    return out;
}

}  // namespace rr
