/*
 * Walks the player through gas, brake and steering as a small state machine whose step, animvalue,
 * is read from the prefs in Start and written back at each change. Update moves on the gas and
 * brake steps; steering ends in enablerightleftanimfalse, reached from a key here or from the
 * buttons. Each move sets the step first, then hides the current hint and leaves the next one to a
 * delayed call by name. The time scale is shared with the whole game, so each step that slows it
 * relies on the following one to restore it.
 */
#include "game/controls/gameplayguide.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// These numbers are what the prefs hold, so changing them would misread existing saves; 0 means no
// step is done yet.
constexpr int kGasDone = 1, kBrakeDone = 2, kFinished = 3;
constexpr float kFirstHintDelay = 5;  // seconds of the first drive with no driving buttons
constexpr float kNextHintDelay = 1;
constexpr float kReadyToGoSeconds = 1;
constexpr float kHintScale = 0.3f;  // the game slows while the brake and steering hints show
// Indexes into Gameplayguides. Each also equals the step during which its hint is awaited: at step
// 1, gas is done and hint 1, the brake, is next.
enum Hint { kGasHint = 0, kBrakeHint = 1, kSteerHint = 2 };

// A missing entry or an object without a Button counts as not pressed, so the caller can still go
// on to test the keys.
bool Pressed(const std::vector<Ref<GameObject>>& buttons, int i, const Component& owner) {
    GameObject* o = Entry(buttons, i, owner, "gameplaybuttons");
    const Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->pressed();
}

// On a desktop the keys stand in for the driving buttons: a key counts as its button while the
// button's hint is up, and not before.
bool KeyForHint(const std::vector<Ref<GameObject>>& hints, int hint, std::initializer_list<SDL_Scancode> keys) {
    // Only the upper bound is tested, so the index must not be negative. A short list or an empty
    // entry means no key counts.
    const GameObject* h = hint < static_cast<int>(hints.size()) ? hints[hint].get() : nullptr;
    if (!h || !h->activeInHierarchy()) return false;
    for (SDL_Scancode k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

}  // namespace

void gameplayguide::Start() {
    OnControlChangeclick(MobileControls::kArrows);
    animvalue = Prefs::Get().GetInt(keys::guideanimvalue1);
    // Clearing flag makes Update return at its first line for the whole drive.
    if (animvalue == kFinished) {
        flag = false;
        return;
    }
    // A guide resumed at step 1 or 2 skips the hiding and the gas hint below.
    if (animvalue != 0) return;
    for (int i = 0; i < 4; ++i)
        if (!ShowEntry(gameplaybuttons, i, false, *this, "gameplaybuttons")) break;
    Invoke(Name(calls::enablegasguide), kFirstHintDelay);
}

void gameplayguide::Update() {
    if (!flag) return;
    // The else-if chain allows one step per frame: with gas and brake pressed together at step 0,
    // only gas is taken in this frame.
    if (animvalue == 0 && (Pressed(gameplaybuttons, 0, *this) ||
                           KeyForHint(Gameplayguides, kGasHint, {SDL_SCANCODE_UP, SDL_SCANCODE_W}))) {
        animvalue = kGasDone;
        Invoke(Name(calls::Brakeanimtrue), kNextHintDelay);
        ShowEntry(Gameplayguides, kGasHint, false, *this, "Gameplayguides");
        Prefs::Get().SetInt(keys::guideanimvalue1, kGasDone);
    } else if (animvalue == kGasDone && (Pressed(gameplaybuttons, 1, *this) ||
                                         KeyForHint(Gameplayguides, kBrakeHint, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}))) {
        animvalue = kBrakeDone;
        Invoke(Name(calls::enablerightleftanimtrue), kNextHintDelay);
        // Undoes the slowdown from Brakeanimtrue; the steering hint slows the game again when it
        // appears.
        Time::Get().timeScale = 1;
        ShowEntry(Gameplayguides, kBrakeHint, false, *this, "Gameplayguides");
        Prefs::Get().SetInt(keys::guideanimvalue1, kBrakeDone);
    } else if (animvalue == kBrakeDone && KeyForHint(Gameplayguides, kSteerHint, {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
                                                                                     SDL_SCANCODE_A, SDL_SCANCODE_D})) {
        enablerightleftanimfalse();
    }
}

void gameplayguide::enablegasguide() {
    // Without the gas button there is nothing to point at, so the hint stays away too.
    if (!ShowEntry(gameplaybuttons, 0, true, *this, "gameplaybuttons")) return;
    ShowEntry(Gameplayguides, kGasHint, true, *this, "Gameplayguides");
}

void gameplayguide::Brakeanimtrue() {
    Time::Get().timeScale = kHintScale;
    ShowEntry(Gameplayguides, kBrakeHint, true, *this, "Gameplayguides");
}

void gameplayguide::enablerightleftanimtrue() {
    Time::Get().timeScale = kHintScale;
    ShowEntry(Gameplayguides, kSteerHint, true, *this, "Gameplayguides");
}

void gameplayguide::enablerightleftanimfalse() {
    // The steering buttons reach this on every press: only the steering step ends the guide, so
    // later presses neither save again nor bring the closing message back.
    if (animvalue != kBrakeDone) return;
    // The step, normal speed and the save come before the early returns, so a missing hint or
    // message can't keep the guide from finishing. Update keeps running in this drive, but none of
    // its branches match step 3.
    animvalue = kFinished;
    Time::Get().timeScale = 1;
    Prefs::Get().SetInt(keys::guideanimvalue1, kFinished);
    if (!ShowEntry(Gameplayguides, kSteerHint, false, *this, "Gameplayguides")) return;
    if (!Show(textreadytogo, true, *this, "textreadytogo")) return;
    Invoke(Name(calls::disablereadytogo), kReadyToGoSeconds);
}

void gameplayguide::disablereadytogo() { Show(textreadytogo, false, *this, "textreadytogo"); }

// Touches only the hint: the step, the save and the time scale stay as they are.
void gameplayguide::Onswipeandleftrightclick() { ShowEntry(Gameplayguides, kBrakeHint, false, *this, "Gameplayguides"); }

void gameplayguide::OnControlChangeclick(int n) {
    if (MobileControls* controls = Need(buttonchange, *this, "buttonchange")) controls->SetControlMode(n);
}

void gameplayguide::Describe(Reflect<gameplayguide>& r) {
    using T = gameplayguide;
    // Invoke starts its targets by name, so a renamed method must be changed there as well as in
    // this table.
    r.field("buttonchange", &T::buttonchange)
        .field("Gameplayguides", &T::Gameplayguides)
        .field("gameplaybuttons", &T::gameplaybuttons)
        .field("textreadytogo", &T::textreadytogo)
        .field("animvalue", &T::animvalue)
        .field("flag", &T::flag)
        .method("enablegasguide", &T::enablegasguide)
        .method("Brakeanimtrue", &T::Brakeanimtrue)
        .method("enablerightleftanimtrue", &T::enablerightleftanimtrue)
        .method("enablerightleftanimfalse", &T::enablerightleftanimfalse)
        .method("disablereadytogo", &T::disablereadytogo)
        .method("Onswipeandleftrightclick", &T::Onswipeandleftrightclick)
        .method("OnControlChangeclick", &T::OnControlChangeclick);
}
RR_REGISTER(gameplayguide)

}  // namespace rr::game
