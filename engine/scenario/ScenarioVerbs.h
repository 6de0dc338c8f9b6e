#pragma once
// The verbs other layers complete. The scenario runner knows every verb of the format, but
// tapping, pressing, releasing and driving need the UI and vehicle layers, and reading a text
// needs the UI: those layers plug their handlers in here from their own .cpp files, e.g.
//
//   static const bool kTapVerb = [] {
//       ScenarioVerbs::Add("tap", [](ScenarioRunner& run, const ScenarioLine& line) { ... });
//       return true;
//   }();
//
// Until a handler is added, a line using the verb fails with "not available yet".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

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

/// The table of plugged-in verbs, the text reader and the teleport hooks.
class ScenarioVerbs {
public:
    /// Runs one line. The line's shape has been checked when the script was read.
    using Handler = std::function<ScenarioOutcome(ScenarioRunner&, const ScenarioLine&)>;
    /// Checks a line's shape when the script is read: empty when well formed, else why not.
    using Check = std::function<std::string(const ScenarioLine&)>;
    /// The text an object shows (a label, a button's caption), or nullopt when it shows none.
    using TextReader = std::function<std::optional<std::string>(GameObject*)>;
    /// Called after `teleport` has set an object's transform, so a physics body can follow.
    using TeleportHook = std::function<void(GameObject*, const glm::vec3& position, const glm::quat& rotation)>;

    /// Adds (or replaces) the handler of `verb`. The format's own verbs (tap, tap-text, press,
    /// release, drive) keep their built-in check; a new verb may bring its own.
    static void Add(const std::string& verb, Handler run, Check check = {});
    /// Takes a handler away again (tests).
    static void Remove(const std::string& verb);
    /// The handler of `verb`, or nullptr.
    static const Handler* Find(const std::string& verb);
    /// The check a plugged-in verb brought, or nullptr.
    static const Check* FindCheck(const std::string& verb);

    /// Sets the reader `expect text` uses (an empty function takes it away).
    static void SetTextReader(TextReader reader);
    /// The reader `expect text` uses; empty until the UI sets one.
    static const TextReader& textReader();

    /// Adds a hook every later `teleport` calls.
    static void AddTeleportHook(TeleportHook hook);
    /// The hooks, in the order they were added.
    static const std::vector<TeleportHook>& teleportHooks();
    /// Drops every teleport hook (tests).
    static void ClearTeleportHooks();
};

}  // namespace rr
