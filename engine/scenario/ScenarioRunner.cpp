/*
 * Plays a parsed scenario script against the running game and stops at the first line that fails.
 * Execute matches a line's verb, then acts on the engine's parts itself or hands the line to a
 * verb function, and gets back a pass, an error or a mismatch. Time moves only when something
 * calls Frame, so most verbs act between frames and a wait is needed before their effects play
 * out. Checks turn both sides into a ScenarioValue and meet in Expect. An Engine must be running
 * throughout, since the verbs reach its parts through their `Get()`.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <cmath>
#include <filesystem>
#include <ostream>

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenario/ScenarioValue.h"

namespace rr {

namespace {

using Outcome = ScenarioOutcome;

// Callers pass false for whole numbers, such as a saved key's value; the rest are marked as
// floats.
ScenarioValue Num(double d, bool isFloat = true) {
    ScenarioValue v;
    v.kind = isFloat ? ScenarioValue::Kind::Float : ScenarioValue::Kind::Int;
    v.number = d;
    return v;
}

ScenarioValue Text(std::string s) {
    ScenarioValue v;
    v.kind = ScenarioValue::Kind::Text;
    v.text = std::move(s);
    return v;
}

/// "what OP want" against what was found; `label` names the thing compared.
Outcome Expect(const std::string& label, const ScenarioValue& found, CompareOp op, const ScenarioValue& want) {
    // A comparison that cannot be made at all is an error with a reason; one that was made and
    // does not hold is a mismatch, which Run prints as expected and found.
    bool holds = false;
    std::string why;
    if (!Compare(found, op, want, holds, why)) return Outcome::Error(label + ": " + why + " (found " + found.Describe() + ")");
    if (holds) return Outcome::Pass();
    return Outcome::Mismatch(label + " " + CompareOpText(op) + " " + want.Describe(), label + " is " + found.Describe());
}

// True when the line has an argument `i`. It guards the optional trailing ones: the height of a
// teleport, the argument of a send or a call.
bool Plain(const ScenarioLine& l, size_t i) { return i < l.args.size(); }

// Searches from the newest line back, so it returns the latest error in the log, whichever call
// wrote it, without its seven-character prefix.
std::string LastErrorLine() {
    const auto& lines = Log::Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("error: ", 0) == 0) return it->substr(7);
    return "see the log";
}

// Names the flag to blame. The object's own flag is tested before its parents are blamed, so when
// both are off the message reports its own.
std::string ActiveState(const GameObject* o) {
    if (o->activeInHierarchy()) return o->path() + " is active";
    if (!o->activeSelf()) return o->path() + " is inactive (its own flag is off)";
    return o->path() + " is inactive (its own flag is on, an object above it is off)";
}

}  // namespace

// A null `platform` falls back to the runner's own headless one, and a null `report` leaves
// failures readable only from the runner. Whatever is passed in must outlive the runner.
ScenarioRunner::ScenarioRunner(std::ostream* report, Platform* platform)
    : report_(report), platform_(platform ? platform : &headless_) {}

// Verb functions step the game through here too, so the count covers their frames. Run never
// resets it: it spans every script this runner plays.
void ScenarioRunner::Frame() {
    RunFrame(*platform_);
    ++frames_;
}

void ScenarioRunner::Frames(long n) {
    for (long i = 0; i < n; ++i) Frame();
}

// Looks the path up afresh on each call, so a line sees what earlier lines loaded, moved or
// destroyed.
PathLookup ScenarioRunner::Find(const ScenarioToken& path) const { return FindObject(path.text); }

ScenarioOutcome ScenarioRunner::Screenshot(const std::string& path) {
    if (!capture_) return Outcome::Error("screenshot needs --render (this run draws nothing)");
    // Before the first frame the surface holds no picture of the game at all.
    if (frames_ == 0) return Outcome::Error("no frame has been drawn yet; let one run first (wait, frames, tap)");
    namespace fs = std::filesystem;
    // With an error code the folder tests do not throw; a path that cannot be queried counts as no
    // folder.
    std::error_code ec;
    const fs::path file(path);
    const fs::path folder = file.parent_path();
    // A bare file name has an empty parent, which means the current folder and must not be tested
    // as a missing one.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return Outcome::Error("cannot write \"" + path + "\": the folder \"" + folder.string() + "\" does not exist");
    if (fs::is_directory(file, ec)) return Outcome::Error("cannot write \"" + path + "\": it is a folder");
    if (!capture_(path)) return Outcome::Error("cannot write \"" + path + "\": " + LastErrorLine());
    return Outcome::Pass();
}

bool ScenarioRunner::Run(const ScenarioScript& script) {
    failure_.clear();
    failedLine_ = 0;
    for (const ScenarioLine& line : script.lines) {
        const Outcome o = Execute(line);
        if (o.ok) continue;
        failedLine_ = line.number;
        failure_ = script.file + ":" + std::to_string(line.number) + ": " + line.source + "\n";
        // Only errors carry a message; a mismatch leaves it empty and fills the expected and found
        // texts instead.
        if (o.message.empty()) {
            failure_ += "  expected: " + o.expected + "\n";
            failure_ += "  found:    " + o.found + "\n";
        } else {
            failure_ += "  failed:   " + o.message + "\n";
        }
        if (report_) *report_ << failure_ << "scenario " << script.file << ": FAILED at line " << line.number << "\n";
        return false;
    }
    Log::Info("scenario " + script.file + ": passed (" + std::to_string(script.lines.size()) + " commands, " +
              std::to_string(frames_) + " frames)");
    return true;
}

// Required arguments are indexed without a count check and operators are not validated again, so
// the line must already have the full shape its verb needs.
ScenarioOutcome ScenarioRunner::Execute(const ScenarioLine& line) {
    const std::string& v = line.verb;
    const auto& a = line.args;
    auto value = [&](size_t i) { return ScenarioValue::FromToken(a[i]); };
    auto op = [&](size_t i) {
        CompareOp o = CompareOp::Eq;
        ParseCompareOp(a[i].text, o);
        return o;
    };
    // Returns an empty string on success and the reason on failure, which is why callers test for
    // a non-empty result.
    auto find = [&](size_t i, GameObject*& out) -> std::string {
        PathLookup l = Find(a[i]);
        out = l.object;
        return l.object ? std::string() : l.why;
    };
    Prefs& prefs = Prefs::Get();
    auto prefsOpen = [&] { return prefs.isOpen() ? std::string() : std::string("the saved-state store is not open"); };

    if (v == "seed") {
        Random::Seed(static_cast<uint32_t>(value(0).number));
        return Outcome::Pass();
    }
    // What a phone does to the app, as the window turns SDL's events into it.
    if (v == "background" || v == "foreground") {
        AppLifecycle::Set(AppLifecycle::Background, v == "background");
        return Outcome::Pass();
    }
    if (v == "low-memory") {
        AppLifecycle::LowMemory();
        return Outcome::Pass();
    }
    if (v == "prefs clear" || v == "prefs set" || v == "prefs expect") {
        if (auto e = prefsOpen(); !e.empty()) return Outcome::Error(e);
        if (v == "prefs clear") {
            prefs.DeleteAll();
        } else if (v == "prefs set") {
            prefs.SetInt(a[0].text, static_cast<int>(value(1).number));
        } else {
            const std::string label = "saved key " + a[0].text;
            // Tested first so that an unset key is reported as unset, not compared as whatever
            // number GetInt gives for it.
            if (!prefs.HasKey(a[0].text))
                return Outcome::Mismatch(label + " " + a[1].text + " " + a[2].text, label + " is not set");
            return Expect(label, Num(prefs.GetInt(a[0].text), false), op(1), value(2));
        }
        return Outcome::Pass();
    }
    if (v == "load") {
        if (SceneManager::Get().LoadNow(a[0].text)) return Outcome::Pass();
        return Outcome::Error("scene \"" + a[0].text + "\" did not load: " + LastErrorLine());
    }
    if (v == "wait") {
        // Rounded, because a division landing just under a whole number would otherwise lose a
        // frame. If a frame were 1/60 s, 1.5 s would be 90 frames. The time scale plays no part
        // here.
        Frames(std::lround(value(0).number / kFrameSeconds));
        return Outcome::Pass();
    }
    if (v == "wait-game") {
        const double want = value(0).number;
        const double start = Time::Get().time;
        // Game time stands still at a time scale of 0, so the loop is also capped by a count of
        // real frames.
        const long limit = std::lround(kGiveUpRealSeconds / kFrameSeconds);
        // A frame's game time is a float sum; a hair's tolerance stops one extra frame.
        for (long n = 0; Time::Get().time - start < want - 1e-6; ++n) {
            if (n >= limit)
                return Outcome::Error("only " + Num(Time::Get().time - start).Describe() + " of " + Num(want).Describe() +
                                      " game seconds passed in " + Num(kGiveUpRealSeconds, false).Describe() +
                                      " real seconds (time scale " + Num(Time::Get().timeScale).Describe() + ")");
            Frame();
        }
        return Outcome::Pass();
    }
    if (v == "frames") {
        Frames(static_cast<long>(value(0).number));
        return Outcome::Pass();
    }
    if (v == "screenshot") return Screenshot(a[0].text);
    if (v == "tap") return TapVerb(*this, line);
    if (v == "tap-at") return TapAtVerb(*this, line);
    if (v == "key" || v == "back") return KeyVerb(*this, line);
    if (v == "drag") return DragVerb(*this, line);
    if (v == "swipe-at") return SwipeAtVerb(*this, line);
    if (v == "tilt") {
        // As the phone's accelerometer reports it, in g: the sideways pull first; a phone held
        // upright in landscape reads -1 down the screen.
        auto at = [&](size_t i, float otherwise) { return a.size() > i ? static_cast<float>(value(i).number) : otherwise; };
        // Left-out values mean an upright phone: `tilt 0.3` injects (0.3, -1, 0). The frame lets
        // the game read it before the next line runs.
        Input::InjectAcceleration({at(0, 0), at(1, -1), at(2, 0)});
        Frame();
        return Outcome::Pass();
    }
    if (v == "tap-text") return TapTextVerb(*this, line);
    if (v == "press") return PressVerb(*this, line);
    if (v == "release") return ReleaseVerb(*this, line);
    if (v == "drag") return DragVerb(*this, line);
    // Sets the inputs without running a frame, so the vehicle moves only once a later line does;
    // `autodrive` runs its own frames.
    if (v == "drive") return DriveVerb(*this, line);
    if (v == "autodrive") return AutodriveVerb(*this, line);
    if (v == "teleport") {
        GameObject *who = nullptr, *where = nullptr;
        // Both objects are found before anything moves, so a failed lookup leaves the scene as it
        // was.
        if (auto e = find(0, who); !e.empty()) return Outcome::Error(e);
        if (auto e = find(2, where); !e.empty()) return Outcome::Error(e);
        // The optional height is added along world Y: a target at y = 2 with a height of 1.5 puts
        // the object at 3.5.
        const glm::vec3 pos = where->transform().position() + glm::vec3(0, Plain(line, 4) ? float(value(4).number) : 0, 0);
        const glm::quat rot = where->transform().rotation();
        who->transform().SetPositionAndRotation(pos, rot);
        // Must follow the move, since it syncs physics and resets chase cameras from the new pose.
        SettleTeleported(who);
        return Outcome::Pass();
    }
    if (v == "send") {
        GameObject* o = nullptr;
        if (auto e = find(0, o); !e.empty()) return Outcome::Error(e);
        Value arg;
        std::string why;
        // Without an argument the message still goes out, carrying a default Value.
        if (Plain(line, 2) && !ToArgument(a[2], arg, why)) return Outcome::Error(why);
        if (o->SendMessage(Name(a[1].text), arg)) return Outcome::Pass();
        return Outcome::Error("the message " + a[1].text + " reached no receiver: " + LastErrorLine());
    }
    if (v == "call") {
        GameObject* o = nullptr;
        if (auto e = find(0, o); !e.empty()) return Outcome::Error(e);
        // The type and method must be registered names; what is tested here is whether this object
        // carries the component.
        const TypeInfo* type = Registry::Find(a[1].text);
        Component* c = o->GetComponent(*type);
        if (!c) return Outcome::Error(o->path() + " has no " + type->name);
        const MethodInfo* m = type->FindMethod(Name(a[2].text));
        Value arg;
        std::string why;
        // Converted before the call, so an argument that does not fit means the method never runs.
        if (Plain(line, 3) && !ToArgument(a[3], arg, why)) return Outcome::Error(why);
        m->call(c, arg);
        return Outcome::Pass();
    }
    if (v == "set") {
        GameObject* o = nullptr;
        if (auto e = find(0, o); !e.empty()) return Outcome::Error(e);
        FieldTarget f;
        f.Parse(a[1].text, a[2].text);
        std::string why;
        return f.Write(o, a[3], why) ? Outcome::Pass() : Outcome::Error(why);
    }
    if (v == "expect active" || v == "expect inactive" || v == "expect exists") {
        const std::string want = a[0].text + (v == "expect active" ? " active" : v == "expect inactive" ? " inactive" : " exists");
        GameObject* o = nullptr;
        // A missing object fails all three checks, `expect inactive` included; `expect gone` is
        // the one that accepts absence.
        if (auto e = find(0, o); !e.empty()) return Outcome::Mismatch(want, e);
        // One comparison serves both states: for `expect inactive` the right side is false, so it
        // passes when the object is not active in the hierarchy.
        if (v == "expect exists" || o->activeInHierarchy() == (v == "expect active")) return Outcome::Pass();
        return Outcome::Mismatch(want, ActiveState(o));
    }
    if (v == "expect gone") {
        GameObject* o = nullptr;
        // An empty reason means the object was found, which is the failure here. An inactive
        // object on a scene path still exists, but `tag:` finds active ones only, so an inactive
        // tagged object counts as gone.
        if (find(0, o).empty()) return Outcome::Mismatch(a[0].text + " gone", "it exists: " + ActiveState(o));
        return Outcome::Pass();
    }
    if (v == "expect text") {
        GameObject* o = nullptr;
        if (auto e = find(0, o); !e.empty()) return Outcome::Mismatch("the text of " + a[0].text, e);
        std::optional<std::string> shown = ShownText(o);
        const std::string label = "the text of " + o->path();
        // An object that shows no text differs from one showing an empty text, which goes on to
        // the comparison.
        if (!shown) return Outcome::Mismatch(label + " " + a[1].text + " " + value(2).Describe(), o->path() + " shows no text");
        return Expect(label, Text(*shown), op(1), value(2));
    }
    if (v == "expect field") {
        FieldTarget f;
        f.Parse(a[1].text, a[2].text);
        GameObject* o = nullptr;
        // A missing object is an error here, not a mismatch as in `expect text`, because there is
        // no field to compare.
        if (auto e = find(0, o); !e.empty()) return Outcome::Error(e);
        ScenarioValue found;
        std::string why;
        if (!f.Read(o, found, why)) return Outcome::Error(why);
        return Expect(o->path() + "@" + f.label(), found, op(3), value(4));
    }
    if (v == "expect timescale") return Expect("the time scale", Num(Time::Get().timeScale), op(0), value(1));
    // The wanted name is wrapped as text directly, so a scene named like a number is still
    // compared as text.
    if (v == "expect scene") return Expect("the scene", Text(SceneManager::Get().activeScene()), op(0), Text(a[1].text));
    if (v == "expect log") {
        if (Log::Contains(a[0].text)) return Outcome::Pass();
        const auto& lines = Log::Lines();
        // The empty log is handled apart because there is no last line to quote.
        return Outcome::Mismatch("a log line containing \"" + a[0].text + "\"",
                                 lines.empty() ? std::string("the log is empty") : "no such line; the last is \"" + lines.back() + "\"");
    }
    // Every branch above returns, so only a verb that none of them matched gets here.
    return Outcome::Error("unknown command \"" + v + "\"");
}

}  // namespace rr
