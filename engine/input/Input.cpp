/*
 * Turns SDL events and injected ones into input state that holds still for a whole frame.
 * ProcessEvent and the Inject calls append most of what they receive to one queue. BeginFrame then
 * clears the last frame's edges and deltas, applies the queue in order and steps the smoothed
 * axes. The getters read the result, so a queued event shows only after the next BeginFrame. A
 * release that lands in the same frame as its press stays queued for the following frame, so even
 * a very quick tap is seen as down. Everything shares the one InputState::Data reached through
 * S().
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace rr {
namespace {

// Left, right and middle, in that order. MouseButtonIndex and anyKeyDown spell the three out by
// hand, so a change here has to be made there too.
constexpr int kMouseButtons = 3;
// At 3 per second a key takes a third of a second to reach full value: with a frame of 0.02 s each
// step is 0.06.
constexpr float kAxisSensitivity = 3.f;  // units per second towards a pressed key's value
constexpr float kAxisGravity = 3.f;      // units per second back to rest
constexpr float kMouseSensitivity = 0.1f;
constexpr float kScrollPerNotch = 0.1f;
constexpr float kPinchPerPixel = 0.005f;  // a 20-pixel spread reads as one notch

// One input happening, from SDL or injected, waiting for the next frame.
struct Event {
    enum Kind { Key, MouseMove, MouseButton, Wheel, TouchDown, TouchMove, TouchUp, Accel, PadAxis, PadButton, FocusLost };
    // Queue calls fill these fields with designated initializers, which must follow the order of
    // declaration, so moving a field breaks them. Which fields mean anything depends on the kind.
    Kind kind;
    int code = 0;  // scancode, mouse button, pad axis or pad button
    bool down = false;
    glm::vec2 pos{0};
    glm::vec3 vec{0};
    int64_t finger = 0;
    float value = 0;
};

// Held state plus one-frame edges for a fixed number of buttons. NewFrame clears the edges but
// leaves held alone, so it has to run before the frame's events are applied.
struct Buttons {
    std::vector<bool> held, down, up;
    explicit Buttons(size_t n) : held(n), down(n), up(n) {}
    void NewFrame() {
        std::fill(down.begin(), down.end(), false);
        std::fill(up.begin(), up.end(), false);
    }
    // False when this release must wait for the next frame (it was pressed in this one).
    bool Set(int i, bool on) {
        // An index out of range counts as applied. Returning false would leave the event at the
        // head of the queue and block all input behind it for good.
        if (i < 0 || static_cast<size_t>(i) >= held.size()) return true;
        if (on) {
            // A second press of a button already held gives no new edge.
            if (!held[i]) down[i] = true;
            held[i] = true;
        } else {
            // Press and release in one frame: the press sets held and down now, and the release is
            // tried again next frame, after NewFrame has cleared down. A tap therefore reads down
            // in one frame and up in the next.
            if (down[i]) return false;
            if (held[i]) up[i] = true;
            held[i] = false;
        }
        return true;
    }
    void ReleaseAll() {
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i]) Set(static_cast<int>(i), false);
    }
};

struct Smoothed {
    float value = 0;
    void Step(float target, float dt) {
        if (target != 0) {
            // At 0.6 with the opposite key pressed and a step of 0.06, the value goes to 0 and
            // then to -0.06 in the same frame, instead of spending ten frames coming back first.
            if (value != 0 && (value > 0) != (target > 0)) value = 0;  // reversing snaps through rest
            value = MoveTowards(value, target, kAxisSensitivity * dt);
        } else {
            value = MoveTowards(value, 0, kAxisGravity * dt);
        }
    }
    static float MoveTowards(float v, float to, float step) {
        // Landing exactly on the target once it is within a step prevents overshoot and jitter,
        // and lets an axis at rest be exactly 0, which Step tests for.
        if (std::fabs(to - v) <= step) return to;
        return v + (to > v ? step : -step);
    }
};

}  // namespace

struct InputState::Data {
    // In order of arrival; events that had to wait stay at the front for the next frame.
    std::vector<Event> queue;
    Buttons keys{SDL_NUM_SCANCODES};
    MouseState mouse;
    glm::vec2 mouseDelta{0};
    float wheel = 0;
    glm::vec2 pointer{0};  // last position of the mouse or the first finger

    std::vector<Touch> touches;
    // Only fingers still down. An entry goes when the finger lifts, while its Touch stays in
    // touches until the next BeginFrame so that the Ended phase can be seen.
    std::vector<std::pair<int64_t, int>> fingers;  // device finger -> fingerId
    // Means something only while primaryDown is true; 0 can be a real device finger, so it does
    // not stand for none.
    int64_t primaryFinger = 0;
    bool primaryDown = false;
    // The first finger as a mouse button. It is kept apart from the mouse's own state, and the
    // GetMouseButton family joins the two for button 0.
    Buttons primary{1};

    // The reading of a device lying flat with its screen up, used until a real or injected one
    // arrives.
    glm::vec3 accel{0, 0, -1};
    bool hasAccel = false;
    bool sensorTried = false;
    SDL_Sensor* sensor = nullptr;

    float padAxes[SDL_CONTROLLER_AXIS_MAX] = {};
    Buttons padButtons{SDL_CONTROLLER_BUTTON_MAX};
    std::vector<SDL_GameController*> pads;
    // Set by the injected pad calls: it makes a pad count as connected with none plugged in, and
    // keeps a device removal from zeroing the axes.
    bool padInjected = false;

    Smoothed horizontal, vertical, tilt;
    std::set<std::string, std::less<>> warned;
};


namespace {

using State = InputState::Data;

State& S() { return InputState::Get(); }

void Queue(Event e) { S().queue.push_back(std::move(e)); }

// SDL numbers the middle button before the right one, while the game uses 0 left, 1 right, 2
// middle. Other buttons give -1, which Apply drops.
int MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Getters tend to be called every frame, so a misspelt name would otherwise flood the log. insert
// reports true only the first time a text is seen.
void WarnOnce(const std::string& what) {
    if (S().warned.insert(what).second) Log::Error(what);
}

// The copy gives SDL the terminated string it needs, which a string_view does not promise. An
// unknown name yields scancode 0, which the key getters answer with false.
SDL_Scancode ScancodeOf(std::string_view name) {
    const std::string n(name);
    SDL_Scancode sc = SDL_GetScancodeFromName(n.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) WarnOnce("input: no key named \"" + n + "\"");
    return sc;
}

// The pointer goes into the touches vector, so it must not be kept across anything that adds or
// removes touches.
Touch* FindTouch(int fingerId) {
    for (auto& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// The small fingerId for a device finger, handing out the lowest free one on first sight. A
// finger lifted this frame still holds its id until the frame is over: a second tap of the same
// finger in one slow frame gets another id, or its release would find the lifted touch and be lost.
int FingerIdOf(int64_t device, bool create) {
    auto& map = S().fingers;
    for (auto& [d, id] : map)
        if (d == device) return id;
    if (!create) return -1;
    // Looks in both places: the map knows the fingers that are down, the touches also those lifted
    // this frame. With 0 just lifted and 1 still down, a new finger gets 2; a frame later it would
    // get 0.
    const auto taken = [&map](int id) {
        return std::any_of(map.begin(), map.end(), [id](const auto& p) { return p.second == id; }) ||
               FindTouch(id) != nullptr;
    };
    int id = 0;
    while (taken(id)) ++id;
    map.emplace_back(device, id);
    return id;
}

void OpenAccelerometer() {
    State& s = S();
    // Set before the attempt, so a device without a sensor is not searched again on each event.
    // SDL's sensor subsystem must therefore be running before the first call of ProcessEvent.
    s.sensorTried = true;
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        s.sensor = SDL_SensorOpen(i);
        if (s.sensor) {
            Log::Info(std::string("input: accelerometer ") + SDL_SensorGetName(s.sensor));
            return;
        }
    }
}

// SDL reports m/s^2 in the device's natural (portrait) axes with +z out of the screen and
// gravity read as an upward push; the game wants g in the axes of the screen as it is held.
glm::vec3 ScreenAcceleration(const float* data) {
    // The negative divisor changes both unit and direction: a device flat on a table reports about
    // +9.8 on z, which becomes -1, gravity pointing into the screen.
    glm::vec3 d = glm::vec3(data[0], data[1], data[2]) / -SDL_STANDARD_GRAVITY;
    // Turns x and y with the display; z is the same however the screen is held. In landscape,
    // gravity along the device's -x, (-1, 0, 0), becomes (0, -1, 0), down the screen.
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE: return {-d.y, d.x, d.z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d.y, -d.x, d.z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d.x, -d.y, d.z};
        default: return d;
    }
}

// Mouse positions come in window points; the game works in drawable pixels (they differ on
// high-density displays).
glm::vec2 MousePixels(uint32_t windowId, int x, int y) {
    glm::vec2 p{float(x), float(y)};
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // A window 400 points wide with 800 pixels across turns x = 100 into 200. A size of zero
        // would divide by zero, so the point is then left unscaled, as it is when the window is
        // not found.
        if (ww > 0 && wh > 0) p *= glm::vec2(Screen::Get().width, Screen::Get().height) / glm::vec2(ww, wh);
    }
    return p;
}

// Two fingers spreading apart read as the wheel turned away from the player (zoom in), drawing
// together as turned towards; by the change of the gap between the first two fingers this frame.
float Pinch(const State& s) {
    if (s.touches.size() < 2) return 0;
    const Touch& a = s.touches[0];
    const Touch& b = s.touches[1];
    const float now = glm::length(a.position - b.position);
    // Taking this frame's movement off each position gives the gap as it was a frame ago. A gap
    // grown from 100 to 120 pixels returns 20 * 0.005 = 0.1. A finger that has just landed has no
    // movement yet, so its arrival causes no jump.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    return (now - before) * kPinchPerPixel;
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the lower limit.
float PadAxisValue(int16_t raw) { return std::max(-1.f, static_cast<float>(raw) / 32767.f); }

// Applies one event; false when it has to wait for the next frame.
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case Event::Key: return s.keys.Set(e.code, e.down);
        case Event::MouseMove:
            s.mouse.present = true;
            s.mouseDelta += e.pos - s.mouse.position;
            s.mouse.position = s.pointer = e.pos;
            return true;
        case Event::MouseButton: {
            if (e.code < 0 || e.code >= kMouseButtons) return true;
            // The same rule as in Buttons::Set. It comes before any change of state because the
            // whole event is applied again next frame.
            if (!e.down && s.mouse.down[e.code]) return false;
            s.mouse.present = true;
            s.mouseDelta += e.pos - s.mouse.position;
            s.mouse.position = s.pointer = e.pos;
            bool& held = s.mouse.held[e.code];
            if (e.down && !held) s.mouse.down[e.code] = true;
            if (!e.down && held) s.mouse.up[e.code] = true;
            held = e.down;
            return true;
        }
        case Event::Wheel: s.wheel += e.value; return true;
        case Event::TouchDown: {
            if (FingerIdOf(e.finger, false) >= 0) return true;  // already down: a repeat
            Touch t;
            t.fingerId = FingerIdOf(e.finger, true);
            t.position = t.pressPosition = e.pos;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            // Only a finger that lands while there is no primary one takes the role. When the
            // primary lifts, fingers already down are not promoted; the next new one is.
            if (!s.primaryDown) {
                s.primaryDown = true;
                s.primaryFinger = e.finger;
                s.primary.Set(0, true);
                s.pointer = e.pos;
            }
            return true;
        }
        case Event::TouchMove:
        case Event::TouchUp: {
            const int id = FingerIdOf(e.finger, false);
            Touch* t = id >= 0 ? FindTouch(id) : nullptr;
            // Drops moves and releases of fingers that were never seen going down, or that Reset
            // has forgotten.
            if (!t || t->phase == TouchPhase::Ended) return true;
            // Keeps Began visible for a whole frame. Moves in that frame leave the phase alone, so
            // this test still holds after them.
            if (e.kind == Event::TouchUp && t->phase == TouchPhase::Began) return false;
            const bool moved = e.pos != t->position;
            const glm::vec2 step = e.pos - t->position;
            // Added up, since several moves may arrive in one frame.
            t->deltaPosition += step;
            t->position = e.pos;
            if (e.kind == Event::TouchUp) {
                t->phase = TouchPhase::Ended;
                auto& map = s.fingers;
                map.erase(std::remove_if(map.begin(), map.end(), [&](const auto& p) { return p.first == e.finger; }),
                          map.end());
            } else if (t->phase != TouchPhase::Began && moved) {
                t->phase = TouchPhase::Moved;
            }
            if (s.primaryDown && s.primaryFinger == e.finger) {
                // The first finger is the pointer on a touch screen: its slide reads as mouse motion.
                s.mouseDelta += step;
                s.pointer = e.pos;
                if (e.kind == Event::TouchUp) {
                    s.primaryDown = false;
                    // The result can be ignored: a press from this same frame would still be in
                    // phase Began, and the release would have been held back above.
                    s.primary.Set(0, false);
                }
            }
            return true;
        }
        case Event::Accel:
            s.accel = e.vec;
            s.hasAccel = true;
            return true;
        case Event::PadAxis:
            if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) s.padAxes[e.code] = e.value;
            return true;
        case Event::PadButton: return s.padButtons.Set(e.code, e.down);
        case Event::FocusLost:
            // Keys released while the window was away never reach us: let go of everything.
            s.keys.ReleaseAll();
            s.padButtons.ReleaseAll();
            for (int b = 0; b < kMouseButtons; ++b)
                if (s.mouse.held[b]) {
                    s.mouse.held[b] = false;
                    s.mouse.up[b] = true;
                }
            return true;
    }
    return true;
}

bool Key(SDL_Scancode a, SDL_Scancode b) { return S().keys.held[a] || S().keys.held[b]; }

// Values inside the dead zone become 0 and the rest pass unscaled, so the output jumps from 0
// straight to the edge of the zone. The index is not checked here; callers must pass a valid axis.
float PadStick(SDL_GameControllerAxis a) {
    const float v = S().padAxes[a];
    return std::fabs(v) < Input::gamepadDeadZone ? 0.f : v;
}

// Opposite directions held together cancel to 0, which lets the smoothed axis glide back to rest.
float KeyTargetH() {
    const auto& pad = S().padButtons.held;
    const bool right = Key(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) || pad[SDL_CONTROLLER_BUTTON_DPAD_RIGHT];
    const bool left = Key(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) || pad[SDL_CONTROLLER_BUTTON_DPAD_LEFT];
    return float(right) - float(left);
}

float KeyTargetV() {
    const auto& pad = S().padButtons.held;
    const bool up = Key(SDL_SCANCODE_UP, SDL_SCANCODE_W) || pad[SDL_CONTROLLER_BUTTON_DPAD_UP];
    const bool down = Key(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) || pad[SDL_CONTROLLER_BUTTON_DPAD_DOWN];
    return float(up) - float(down);
}

// Keys smoothed, unless the stick is pushed further.
float Combine(float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; }

}  // namespace

void Input::ProcessEvent(const SDL_Event& e) {
    State& s = S();
    if (!s.sensorTried) OpenAccelerometer();
    const glm::vec2 screen(Screen::Get().width, Screen::Get().height);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            Queue({.kind = Event::Key, .code = e.key.keysym.scancode, .down = e.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger: seen as a touch already
            Queue({.kind = Event::MouseMove, .pos = MousePixels(e.motion.windowID, e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Queue({.kind = Event::MouseButton,
                   .code = MouseButtonIndex(e.button.button),
                   .down = e.type == SDL_MOUSEBUTTONDOWN,
                   .pos = MousePixels(e.button.windowID, e.button.x, e.button.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float y = e.wheel.preciseY;
            // With reversed scrolling SDL negates the amounts; undoing that keeps positive meaning
            // away from the player.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            Queue({.kind = Event::Wheel, .value = y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse pretending to be a finger
            const Event::Kind k = e.type == SDL_FINGERDOWN ? Event::TouchDown
                                  : e.type == SDL_FINGERUP ? Event::TouchUp
                                                           : Event::TouchMove;
            // SDL gives finger positions as fractions of the window, so 0.5 on a screen 800 pixels
            // wide becomes 400, the same units as the mouse.
            Queue({.kind = k, .pos = glm::vec2(e.tfinger.x, e.tfinger.y) * screen, .finger = e.tfinger.fingerId});
            break;
        }
        case SDL_SENSORUPDATE:
            // Other sensors, such as a gyroscope, send the same event type, so the instance id has
            // to match.
            if (s.sensor && e.sensor.which == SDL_SensorGetInstanceID(s.sensor))
                Queue({.kind = Event::Accel, .vec = ScreenAcceleration(e.sensor.data)});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index to open; for a removed one it is an
            // instance id. That is why removal searches the open pads by id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                s.pads.push_back(pad);
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("input: game controller ") + (name ? name : "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = s.pads.begin(); it != s.pads.end(); ++it) {
                SDL_Joystick* j = SDL_GameControllerGetJoystick(*it);
                if (j && SDL_JoystickInstanceID(j) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    s.pads.erase(it);
                    // erase has invalidated the iterator, so the loop must end here.
                    break;
                }
            }
            // With the last pad gone, a stick left pushed could otherwise keep steering.
            if (s.pads.empty() && !s.padInjected) std::fill(std::begin(s.padAxes), std::end(s.padAxes), 0.f);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // All pads write to the same axes, so the latest motion of any of them wins.
            Queue({.kind = Event::PadAxis, .code = e.caxis.axis, .value = PadAxisValue(e.caxis.value)});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Queue({.kind = Event::PadButton, .code = e.cbutton.button, .down = e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Queue({.kind = Event::FocusLost});
            break;
        default: break;
    }
}

// Call once per frame, after the events are gathered and before the game reads input. Clearing
// comes first, so that the edges and deltas set by the queue last exactly until the next call.
void Input::BeginFrame() {
    State& s = S();
    s.keys.NewFrame();
    s.padButtons.NewFrame();
    s.primary.NewFrame();
    for (int b = 0; b < kMouseButtons; ++b) s.mouse.down[b] = s.mouse.up[b] = false;
    s.mouseDelta = {0, 0};
    s.wheel = 0;

    // Fingers lifted last frame are gone; the rest stand still until they move.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    // Stops at the first event that must wait and keeps all behind it too, so order is never
    // changed. For press A, release A, press B, this frame gets the press of A and the next one
    // the other two.
    size_t applied = 0;
    while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));

    // Input keeps its feel when the game is paused or in slow motion: real time.
    const float dt = Time::Get().unscaledDeltaTime;
    // Stepped after the queue, so a key pressed this frame already moves its axis.
    s.horizontal.Step(KeyTargetH(), dt);
    s.vertical.Step(KeyTargetV(), dt);
    s.tilt.Step(float(s.keys.held[SDL_SCANCODE_E]) - float(s.keys.held[SDL_SCANCODE_Q]), dt);
}

InputState::InputState() : data_(std::make_unique<Data>()) {}

// Defined here because destroying data_ needs the full type of Data, which is only known in this
// file. The open device handles are raw pointers and have to be closed by hand.
InputState::~InputState() {
    for (SDL_GameController* pad : data_->pads) SDL_GameControllerClose(pad);
    if (data_->sensor) SDL_SensorClose(data_->sensor);
}

void Input::Reset() {
    // Devices stay open: only what they reported is forgotten.
    State& s = S();
    // The handles are taken out before the assignment below overwrites them; otherwise they could
    // no longer be used or closed. Queued events, held keys and the list of warnings already given
    // are all forgotten, so a key still held down reads as up until it is pressed again.
    SDL_Sensor* sensor = s.sensor;
    const bool tried = s.sensorTried;
    std::vector<SDL_GameController*> pads = std::move(s.pads);
    s = State();
    s.sensor = sensor;
    s.sensorTried = tried;
    s.pads = std::move(pads);
}

// The test k > 0 also turns away SDL_SCANCODE_UNKNOWN, the result for a misspelt name.
bool Input::GetKey(SDL_Scancode k) { return k > 0 && k < SDL_NUM_SCANCODES && S().keys.held[k]; }
bool Input::GetKeyDown(SDL_Scancode k) { return k > 0 && k < SDL_NUM_SCANCODES && S().keys.down[k]; }
bool Input::GetKeyUp(SDL_Scancode k) { return k > 0 && k < SDL_NUM_SCANCODES && S().keys.up[k]; }
bool Input::GetKey(std::string_view n) { return GetKey(ScancodeOf(n)); }
bool Input::GetKeyDown(std::string_view n) { return GetKeyDown(ScancodeOf(n)); }
bool Input::GetKeyUp(std::string_view n) { return GetKeyUp(ScancodeOf(n)); }

// Counts keys, the three mouse buttons and the primary finger, but not gamepad buttons.
bool Input::anyKeyDown() {
    const State& s = S();
    return std::find(s.keys.down.begin(), s.keys.down.end(), true) != s.keys.down.end() || s.mouse.down[0] ||
           s.mouse.down[1] || s.mouse.down[2] || s.primary.down[0];
}

float Input::GetAxis(std::string_view name) {
    const State& s = S();
    if (name == "Horizontal") return Combine(s.horizontal.value, PadStick(SDL_CONTROLLER_AXIS_LEFTX));
    // A stick's y grows downwards in SDL, as mouse y does on the screen; both are negated so that
    // up is positive.
    if (name == "Vertical") return Combine(s.vertical.value, -PadStick(SDL_CONTROLLER_AXIS_LEFTY));
    if (name == "Mouse X") return s.mouseDelta.x * kMouseSensitivity;
    if (name == "Mouse Y") return -s.mouseDelta.y * kMouseSensitivity;
    // Wheel and pinch add up: two notches give 0.2, as does a spread of 40 pixels.
    if (name == "Mouse ScrollWheel") return s.wheel * kScrollPerNotch + Pinch(s);
    WarnOnce("input: no axis named \"" + std::string(name) + "\"");
    return 0;
}

// Skips only the smoothing of keys, so they give -1, 0 or 1 at once; the dead zone still applies.
// Other names behave as in GetAxis, including the warning.
float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") return Combine(KeyTargetH(), PadStick(SDL_CONTROLLER_AXIS_LEFTX));
    if (name == "Vertical") return Combine(KeyTargetV(), -PadStick(SDL_CONTROLLER_AXIS_LEFTY));
    return GetAxis(name);
}

bool Input::GetMouseButton(int b) {
    if (b < 0 || b >= kMouseButtons) return false;
    return S().mouse.held[b] || (b == 0 && S().primary.held[0]);
}
bool Input::GetMouseButtonDown(int b) {
    if (b < 0 || b >= kMouseButtons) return false;
    return S().mouse.down[b] || (b == 0 && S().primary.down[0]);
}
bool Input::GetMouseButtonUp(int b) {
    if (b < 0 || b >= kMouseButtons) return false;
    return S().mouse.up[b] || (b == 0 && S().primary.up[0]);
}
glm::vec2 Input::mousePosition() { return S().pointer; }
const MouseState& Input::mouse() { return S().mouse; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives an empty touch instead of failing. The reference is good only until
// the next BeginFrame, which may move or remove touches.
const Touch& Input::GetTouch(int i) {
    static const Touch none{};
    const auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : none;
}
const std::vector<Touch>& Input::touches() { return S().touches; }

// The smoothed Q and E keys lean the x axis on top of the last reading, so tilting can be tried
// without a sensor.
glm::vec3 Input::acceleration() {
    glm::vec3 a = S().accel;
    a.x += S().tilt.value * tiltKeyAmount;
    return a;
}
// True once a reading has been applied, whether real or injected; merely having opened a sensor is
// not enough.
bool Input::hasAccelerometer() { return S().hasAccel; }

bool Input::gamepadConnected() { return !S().pads.empty() || S().padInjected; }
float Input::GetGamepadAxis(SDL_GameControllerAxis a) {
    if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return 0;
    return PadStick(a);
}
bool Input::GetGamepadButton(SDL_GameControllerButton b) {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && S().padButtons.held[b];
}
bool Input::GetGamepadButtonDown(SDL_GameControllerButton b) {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && S().padButtons.down[b];
}
bool Input::GetGamepadButtonUp(SDL_GameControllerButton b) {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && S().padButtons.up[b];
}

// Injected input takes the same queue as SDL's, so a press and release injected together also
// spread over two frames.
void Input::InjectKey(SDL_Scancode key, bool down) { Queue({.kind = Event::Key, .code = key, .down = down}); }
void Input::InjectMouseMove(glm::vec2 p) { Queue({.kind = Event::MouseMove, .pos = p}); }
// The button is the game's index (0 left, 1 right, 2 middle), not SDL's number, and the position
// is in drawable pixels, since no window scaling is done here.
void Input::InjectMouseButton(int button, bool down, glm::vec2 p) {
    Queue({.kind = Event::MouseButton, .code = button, .down = down, .pos = p});
}
void Input::InjectScroll(float notches) { Queue({.kind = Event::Wheel, .value = notches}); }
// The caller picks the finger number and must use the same one for its moves and release. Real
// fingers share the same range of numbers.
void Input::InjectTouchDown(int64_t f, glm::vec2 p) { Queue({.kind = Event::TouchDown, .pos = p, .finger = f}); }
void Input::InjectTouchMove(int64_t f, glm::vec2 p) { Queue({.kind = Event::TouchMove, .pos = p, .finger = f}); }
void Input::InjectTouchUp(int64_t f, glm::vec2 p) { Queue({.kind = Event::TouchUp, .pos = p, .finger = f}); }
void Input::InjectAcceleration(glm::vec3 g) { Queue({.kind = Event::Accel, .vec = g}); }
void Input::InjectGamepadAxis(SDL_GameControllerAxis a, float v) {
    // Set at once rather than queued, so gamepadConnected answers true even before the next
    // BeginFrame.
    S().padInjected = true;
    Queue({.kind = Event::PadAxis, .code = a, .value = std::clamp(v, -1.f, 1.f)});
}
void Input::InjectGamepadButton(SDL_GameControllerButton b, bool down) {
    S().padInjected = true;
    Queue({.kind = Event::PadButton, .code = b, .down = down});
}

}  // namespace rr
