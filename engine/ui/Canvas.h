#pragma once
// A screen-space overlay: the root of a tree of UI elements, scaled from a reference resolution
// (1280x720) to the real screen and kept inside the screen's safe area, drawn after every camera
// in order of sortOrder. Parents draw first; children draw on top, in child order.
//
// An element whose local rotation has a z angle is drawn turned about its pivot on screen,
// together with everything below it (a positive angle turns counter-clockwise, as in the y-up
// world). Only the drawing turns: the laid-out rectangles (screenRect(), and so hit testing)
// stay the unturned ones. Rotations about x and y are ignored.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/render/UiDrawList.h"

namespace rr {

class RectTransform;

class Canvas : public Component {
    RR_TYPE(Canvas)
public:
    int sortOrder = 0;                      ///< higher draws later (on top) and is hit first
    glm::vec2 referenceResolution{1280, 720};  ///< the size the layout was made for
    /// 0 scales with the width, 1 with the height, between blends the two (in log space), so a
    /// wide phone (19.5:9) or a tablet (4:3) keeps the layout usable.
    float matchWidthOrHeight = 0.5f;

    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The canvas's own rectangle: the safe area, pixels.
    UiRect safeRect() const;

    /// Computes every element's screen rectangle and the draw order.
    void Layout();
    /// True while nothing the last layout read has changed: the screen, the scene's shape, and
    /// each element's placement, scale, turn, components and which of them are enabled. Scripts
    /// write those fields directly, so this compares them with what the layout saw.
    bool LayoutStands() const;
    /// How many times it has been laid out.
    uint64_t layouts() const { return layouts_; }
    /// Fills the draw list from the last layout.
    void Build();
    /// This frame's triangles.
    const UiDrawList& drawList() const { return list_; }
    /// The graphics drawn, in draw order, from the last layout (empty refs once destroyed).
    const std::vector<Ref<Graphic>>& drawn() const { return drawn_; }

    /// Every live canvas, lowest sortOrder first (equal ones in the order they came alive).
    static std::vector<Canvas*> All();

    /// Joins the canvases that draw.
    void OnEnable() override;
    /// Leaves them, and the frame's draw lists.
    void OnDisable() override;

private:
    // Where a turned element's graphics go after they draw: p' = m * p + t, screen pixels.
    struct Turn {
        glm::mat2 m{1};
        glm::vec2 t{0};
    };
    struct Frame {
        glm::vec2 origin;  // pixel of the element's local (0,0), its bottom-left
        glm::vec2 scale;   // pixels per local unit
        glm::vec2 size;    // local size in units
    };
    struct Parts {
        RectTransform* rect = nullptr;
        bool canvas = false;
    };
    // What the layout read of one element, to tell whether it would come out the same.
    struct Seen {
        Ref<GameObject> object;
        size_t components = 0;
        uint64_t enabled = 0;  // bit i: component i enabled
        glm::vec2 anchorMin{0}, anchorMax{0}, pivot{0}, position{0}, size{0};
        bool ignoreSafeArea = false;
        glm::vec3 scale{0};
        glm::quat rotation{1, 0, 0, 0};
        bool operator==(const Seen&) const = default;
    };
    static Seen SeenOf(GameObject* o, const RectTransform* rt);
    static Parts PartsOf(const GameObject* o);
    void Visit(GameObject* o, const Frame& parent, const Frame& screen, bool rootChild, int turn);
    void Collect(GameObject* o, const UiRect& r, int turn);
    int TurnOf(GameObject* o, const RectTransform* rt, const Frame& parent, const Frame& f, int parentTurn);
    static Frame Place(GameObject* o, const RectTransform* rt, const Frame& parent);
    static UiRect RectOf(const Frame& f);

    UiDrawList list_;
    std::vector<Ref<Graphic>> drawn_;
    std::vector<int> drawnTurn_;  // parallel to drawn_: index into turns_, -1 when unturned
    std::vector<Turn> turns_;     // one per turned element of the last layout, ancestors folded in
    float scale_ = 1;
    uint64_t layouts_ = 0;
    std::vector<Seen> seen_;  // every element laid out, in layout order, the canvas first
    uint64_t laidScene_ = ~uint64_t(0);
    glm::ivec2 laidScreen_{0};
    glm::vec4 laidSafe_{0};
    glm::vec2 laidReference_{0};
    float laidMatch_ = 0;
};

}  // namespace rr
