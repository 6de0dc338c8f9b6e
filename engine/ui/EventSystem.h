#pragma once
// Routes the mouse and every finger to the UI: each pointer presses the topmost element under
// it that takes taps, drags what it pressed, and clicks when it is released over the same
// control it pressed. Pointers that land on no UI go to the world (taps on 3D objects).
//
// Pointer ids: -1 is the mouse, 0 and up are touch fingerIds.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace rr {

class Graphic;

/// What a pointer event carries.
struct PointerEventData {
    int pointerId = -1;          ///< -1 the mouse, else the touch fingerId
    glm::vec2 position{0};       ///< pixels, origin top-left
    glm::vec2 delta{0};          ///< pixels moved since the last event
    glm::vec2 pressPosition{0};  ///< where the pointer went down
};

/// Taken by components that answer pointers (the controls, or a game's own drag pad). Events
/// go to the first handler on the hit object or up its parents that takes that kind of event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The kinds of pointer event, as a mask.
    enum Kind : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8 };
    /// Which kinds this handler takes (a mask of Kind).
    virtual unsigned pointerEvents() const = 0;
    /// A pointer went down on it.
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The pointer that went down on it came up, wherever it is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Down and up on the same control.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The pointer that went down on it moved.
    virtual void OnDrag(const PointerEventData&) {}
};

/// The routing itself is engine-wide and driven by the UI system each frame; the component
/// only marks, in a scene file, the object that stands for it.
class EventSystem : public Component {
    RR_TYPE(EventSystem)
public:
    /// Reads this frame's pointers from Input and delivers their events. The UI system calls it
    /// at the start of each frame, after laying the canvases out.
    static void Process();
    /// True when the pointer is over an element that stops taps. -1: the mouse, or any finger
    /// that is down.
    static bool IsPointerOverUI(int pointerId = -1);
    /// The topmost element that stops taps at a screen position, or nullptr.
    static GameObject* Raycast(glm::vec2 screen);
    /// The graphic hit there, or nullptr.
    static Graphic* RaycastGraphic(glm::vec2 screen);

    /// Called with each press that lands on no UI (screen pixels, pointer id); the camera side
    /// turns it into a ray and an OnPointerTap.
    using WorldTapHandler = std::function<void(glm::vec2, int)>;
    /// Sets (or, with nullptr, clears) the one world tap handler.
    static void SetWorldTapHandler(WorldTapHandler fn);

    /// Forgets every pointer in flight (tests, scene loads).
    static void Reset();
};

}  // namespace rr
