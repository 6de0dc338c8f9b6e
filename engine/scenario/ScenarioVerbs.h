#pragma once
// The verbs that act through the UI and the vehicle, as a player's finger and thumb would (in
// UiVerbs.cpp and DriveVerb.cpp), and how a line's outcome is told. The runner sits above both
// layers and calls these directly.
#include <optional>
#include <string>

#include "engine/scenario/ScenarioScript.h"

namespace rr {

class GameObject;
class ScenarioRunner;

/// How a command went. A failed expectation fills `expected` and `found`; any other failure
/// says what went wrong in `message`.
struct ScenarioOutcome {
    bool ok = true;                ///< passed
    std::string message;           ///< why it could not be done
    std::string expected, found;   ///< what a failed expectation wanted and saw

    /// The line did what it says.
    static ScenarioOutcome Pass() { return {}; }
    /// It could not be done.
    static ScenarioOutcome Error(std::string why) { return {false, std::move(why), {}, {}}; }
    /// An expectation did not hold.
    static ScenarioOutcome Mismatch(std::string expected, std::string found) {
        return {false, {}, std::move(expected), std::move(found)};
    }
};

/// `tap PATH`: a finger down on the middle of the element and up again a frame later.
ScenarioOutcome TapVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `tap-at X Y`: a finger at a point of the topmost canvas, in its reference pixels.
ScenarioOutcome TapAtVerb(ScenarioRunner& run, const ScenarioLine& line);
/// The shape of a `tap-at` line: empty when well formed, else why not.
std::string CheckTapAt(const ScenarioLine& line);
/// `tap-text "LABEL"`: the same on the first active label reading LABEL.
ScenarioOutcome TapTextVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `press PATH`: a finger down on the element, held until `release PATH`.
ScenarioOutcome PressVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `release PATH`: lifts the finger a `press` left down.
ScenarioOutcome ReleaseVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `drag PATH DX DY`: slides the finger a `press PATH` left down by DX, DY canvas reference
/// pixels (right and down), still held.
ScenarioOutcome DragVerb(ScenarioRunner& run, const ScenarioLine& line);
/// The shape of a `drag` line: empty when well formed, else why not.
std::string CheckDrag(const ScenarioLine& line);
/// `swipe-at X1 Y1 X2 Y2`: a finger down at a point of the topmost canvas (reference pixels from
/// its top-left), slid to the second over eight frames and lifted: whatever is there gets it.
ScenarioOutcome SwipeAtVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `key NAME`: a keyboard key (by SDL name: "Escape", "P") down for a frame and up again;
/// `back`: the same with the phone's back key.
ScenarioOutcome KeyVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `drive gas G brake B steer S`: holds the player vehicle's pedals and steering.
ScenarioOutcome DriveVerb(ScenarioRunner& run, const ScenarioLine& line);
/// `autodrive [to PATH] [for SECONDS]`: the autopilot drives the player vehicle to PATH, or
/// through the targets the game names, until there or the time is up.
ScenarioOutcome AutodriveVerb(ScenarioRunner& run, const ScenarioLine& line);
/// The text an object shows (its label, or the first label inside it), or nullopt for none.
std::optional<std::string> ShownText(GameObject* o);
/// After `teleport` has moved an object: its physics body arrives at rest and a chase camera
/// on it snaps behind it.
void SettleTeleported(GameObject* o);

}  // namespace rr
