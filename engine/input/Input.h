#pragma once
// Keys, axes, the mouse, touches, tilt and gamepads, read the same way on a phone, a desktop
// window, headless runs and tests.
//
// Events (from SDL through ProcessEvent, or from Inject* in tests and scenarios) are queued as
// they arrive and take effect together at BeginFrame, so a whole frame sees one consistent state.
// A press and its release never land in the same frame: the release (and whatever follows it)
// waits for the next one, so a quick tap is still seen as held for one frame.
//
// Screen positions are in pixels, origin top-left, like the window and the UI draw lists.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"

namespace rr {

/// Where a finger is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;            ///< small number, stable while the finger stays down; freed on release
    glm::vec2 position{0};       ///< pixels, origin top-left
    glm::vec2 deltaPosition{0};  ///< pixels moved since the last frame
    glm::vec2 pressPosition{0};  ///< where it came down
    TouchPhase phase = TouchPhase::Began;
};

/// The real mouse, apart from the primary-finger stand-in that GetMouseButton(0) also reports.
struct MouseState {
    bool present = false;   ///< a real mouse has moved or clicked since start
    glm::vec2 position{0};  ///< pixels, origin top-left
    bool held[3] = {false, false, false};  ///< left, right, middle held now
    bool down[3] = {false, false, false};  ///< went down this frame
    bool up[3] = {false, false, false};    ///< went up this frame
};

/// What the input layer keeps between frames: keys, touches, axes, queued events and the
/// devices it opened. The running Engine owns the one Input reads and feeds.
class InputState {
public:
    InputState();
    /// Closes the devices it opened.
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;
    struct Data;
    /// Shorthand for the running Engine's input state.
    static Data& Get() { return *current_->data_; }

private:
    friend class Engine;
    static inline InputState* current_ = nullptr;
    std::unique_ptr<Data> data_;
};

class Input {
public:
    // ---- feeding ------------------------------------------------------------------------------
    /// Queues one SDL event (the window's pump calls this for every event it reads).
    static void ProcessEvent(const SDL_Event& e);
    /// Applies the queued events and advances the per-frame state; first thing in a frame.
    static void BeginFrame();
    /// Forgets every key, touch, axis and queued event; open devices stay open (tests, scenarios).
    static void Reset();

    // ---- keys ---------------------------------------------------------------------------------
    /// Held now.
    static bool GetKey(SDL_Scancode key);
    /// Went down this frame.
    static bool GetKeyDown(SDL_Scancode key);
    /// Went up this frame.
    static bool GetKeyUp(SDL_Scancode key);
    /// By SDL key name, case-insensitive: "A", "Space", "Left Shift", "Escape", "Up".
    static bool GetKey(std::string_view name);
    /// Went down this frame, by name.
    static bool GetKeyDown(std::string_view name);
    /// Went up this frame, by name.
    static bool GetKeyUp(std::string_view name);
    /// True when any key or mouse button went down this frame.
    static bool anyKeyDown();

    // ---- axes ---------------------------------------------------------------------------------
    /// "Horizontal", "Vertical" (smoothed, -1..1), "Mouse X", "Mouse Y" (the first finger's slide
    /// too), "Mouse ScrollWheel" (a two-finger pinch too); 0 with one error line for an unknown name.
    static float GetAxis(std::string_view name);
    /// The same without smoothing: -1, 0 or 1 from keys, or the stick as it is.
    static float GetAxisRaw(std::string_view name);

    // ---- pointer ------------------------------------------------------------------------------
    /// Mouse button 0..2 held. Button 0 is also the first finger on a touch screen.
    static bool GetMouseButton(int button);
    /// Went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Went up this frame.
    static bool GetMouseButtonUp(int button);
    /// The mouse, or the first finger while one is down.
    static glm::vec2 mousePosition();
    /// The real mouse alone (the UI routes it as pointer -1).
    static const MouseState& mouse();

    // ---- touches ------------------------------------------------------------------------------
    /// Fingers on the screen this frame, those lifted this frame included.
    static int touchCount();
    /// Touch i of this frame (0 <= i < touchCount()), in the order the fingers came down.
    static const Touch& GetTouch(int i);
    /// Every touch of this frame.
    static const std::vector<Touch>& touches();

    // ---- tilt ---------------------------------------------------------------------------------
    /// Gravity and motion in g, in screen axes: +x right, +y up, +z out of the screen towards
    /// the player (so a phone lying face up reads about (0, 0, -1)). Without a sensor, Q and E
    /// tilt left and right by `tiltKeyAmount`.
    static glm::vec3 acceleration();
    /// True once an accelerometer has reported (or one was injected).
    static bool hasAccelerometer();
    /// How far Q/E lean the stand-in tilt, in g.
    static inline float tiltKeyAmount = 0.5f;

    // ---- gamepad ------------------------------------------------------------------------------
    /// True while a game controller is connected (or one was injected).
    static bool gamepadConnected();
    /// A controller axis, -1..1 (triggers 0..1), after the dead zone.
    static float GetGamepadAxis(SDL_GameControllerAxis axis);
    /// A controller button held now.
    static bool GetGamepadButton(SDL_GameControllerButton button);
    /// Went down this frame.
    static bool GetGamepadButtonDown(SDL_GameControllerButton button);
    /// Went up this frame.
    static bool GetGamepadButtonUp(SDL_GameControllerButton button);
    /// Stick values below this count as centred.
    static inline float gamepadDeadZone = 0.2f;

    // ---- injection (tests, scenarios): the same path a device takes ----------------------------
    /// A key pressed or released.
    static void InjectKey(SDL_Scancode key, bool down);
    /// The mouse moved to a screen position.
    static void InjectMouseMove(glm::vec2 position);
    /// A mouse button (0 left, 1 right, 2 middle) pressed or released at a position.
    static void InjectMouseButton(int button, bool down, glm::vec2 position);
    /// The wheel turned, in notches (positive away from the player).
    static void InjectScroll(float notches);
    /// `finger` is any device finger number; it is mapped to a small fingerId like a real one.
    static void InjectTouchDown(int64_t finger, glm::vec2 position);
    /// That finger slid to a position.
    static void InjectTouchMove(int64_t finger, glm::vec2 position);
    /// That finger lifted at a position.
    static void InjectTouchUp(int64_t finger, glm::vec2 position);
    /// As an accelerometer would report, in g and screen axes.
    static void InjectAcceleration(glm::vec3 g);
    /// A controller axis moved to a value, -1..1.
    static void InjectGamepadAxis(SDL_GameControllerAxis axis, float value);
    /// A controller button pressed or released.
    static void InjectGamepadButton(SDL_GameControllerButton button, bool down);
};

/// Joins Input to the frame: its BeginFrame applies the events queued since the last frame.
/// Register it before every system that reads input (the UI's first of all).
class InputSystem : public System {
public:
    /// Applies the queued events.
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace rr
