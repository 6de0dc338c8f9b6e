/*
 * Turns scenario text into commands that have been checked before one of them runs.
 * LoadScenarioFile reads the bytes and hands them to ParseScenario, which takes the text line by
 * line: SplitScenarioLine makes the words, TwoWords decides whether the verb has one word or two,
 * and CheckLine tests the arguments that verb expects. The check helpers share one convention, an
 * empty string for a good argument and otherwise the reason to report. Component types are looked
 * up in the Registry, so they must be registered before a script naming them is parsed.
 */
#include "engine/scenario/ScenarioScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scenario/ObjectPath.h"
#include "engine/scenario/ScenarioValue.h"
#include "engine/scenario/ScenarioVerbs.h"

namespace rr {

// Scans once from left to right, with a quoted and a bare branch for each word. `tap "A B" # go`
// gives `tap` and the quoted `A B`. An empty pair of quotes still gives a word, with empty text.
// After a failure `out` holds the words before the bad one, so callers must look at the result
// first.
bool SplitScenarioLine(std::string_view line, std::vector<ScenarioToken>& out, std::string& why) {
    out.clear();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t i = 0;
    while (i < line.size()) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        // A `#` also ends a bare word it is stuck to: `A#b` leaves the word `A`, because the word
        // loop below stops there and the next turn breaks here.
        if (line[i] == '#') break;
        ScenarioToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped. Before another character the
                // backslash stays in the text, so `\n` in a script is two characters and not a
                // line break.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                    continue;
                }
                t.text += c;
            }
            if (!closed) return why = "a quote is left open", false;
            // Without this test `"a"b` would quietly become two words. A comment may follow the
            // quote directly.
            if (i < line.size() && !space(line[i]) && line[i] != '#')
                return why = "text after a closing quote; put a space between words", false;
        } else {
            while (i < line.size() && !space(line[i]) && line[i] != '#') {
                if (line[i] == '"') return why = "a quote inside a word; quote the whole word", false;
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

namespace {

using Args = std::vector<ScenarioToken>;

// The first check for many verbs, as the code after it indexes the arguments without testing the
// size again. `shape` is the usage text shown to the script's writer.
std::string Count(const Args& a, size_t least, size_t most, const char* shape) {
    if (a.size() >= least && a.size() <= most) return "";
    return std::string("expected: ") + shape;
}

// Tests only that the path can be parsed and drops the result. Whether an object answers to it is
// not asked here, since the scene it belongs to may be loaded by an earlier line of the same
// script.
std::string CheckPath(const ScenarioToken& t) {
    ObjectPath p;
    std::string why;
    return ObjectPath::Parse(t.text, p, why) ? "" : why;
}

// `what` opens the message, as in "the wait cannot be negative". A quoted "5" is text to FromToken
// and is refused here.
std::string CheckNumber(const ScenarioToken& t, const char* what, bool nonNegative) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    if (!v.isNumber()) return std::string(what) + " should be a number, not \"" + t.text + "\"";
    if (nonNegative && v.number < 0) return std::string(what) + " cannot be negative";
    // The game holds 32-bit floats: 1e39 would arrive as infinity.
    if (!std::isfinite(static_cast<float>(v.number))) return std::string(what) + " is beyond a float's range (3.4e38)";
    return "";
}

// A wait runs as a count of fixed frames, which must fit in an int.
constexpr double kLongestWait = 2147483647.0 / 60.0;

// Accepts what FromToken reads as Int, so the range of an int is already ensured. 2.0 and
// 3000000000 both come back as Float and are reported as not being integers.
std::string CheckInt(const ScenarioToken& t, const char* what, bool nonNegative) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    if (v.kind != ScenarioValue::Kind::Int) return std::string(what) + " should be an integer, not \"" + t.text + "\"";
    if (nonNegative && v.number < 0) return std::string(what) + " cannot be negative";
    return "";
}

// Fills `op` only when it returns the empty string; callers that go on to use `op` must return on
// an error first. A quoted operator is refused.
std::string CheckOp(const ScenarioToken& t, CompareOp& op) {
    if (!t.quoted && ParseCompareOp(t.text, op)) return "";
    return "\"" + t.text + "\" is not one of == != < <= > >=";
}

// Fixed words such as `to` or `gas` must be bare, so a quoted "to" does not pass for the keyword.
std::string CheckKeyword(const ScenarioToken& t, const char* word) {
    return !t.quoted && t.text == word ? "" : std::string("expected \"") + word + "\", found \"" + t.text + "\"";
}

/// The kind of argument a literal passes to a method, as Value::ConvertsTo sees it.
ArgKind LiteralArgKind(const ScenarioToken& t) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    switch (v.kind) {
        case ScenarioValue::Kind::Int: return ArgKind::Int;
        case ScenarioValue::Kind::Float: return ArgKind::Float;
        case ScenarioValue::Kind::Bool: return ArgKind::Bool;
        case ScenarioValue::Kind::Text: return ArgKind::String;
        // Both null and a bare word end up here, as a bare word is an object's path. CheckCall has
        // turned vectors away through CheckArgument before it asks.
        default: return ArgKind::Object;
    }
}

// A bare word is taken as a path to an object, so text meant as a string has to be quoted. The
// other literals pass here, and CheckCall compares their kind with the method's.
std::string CheckArgument(const ScenarioToken& t) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    if (v.kind == ScenarioValue::Kind::Vector) return "a message argument cannot be a vector";
    if (v.kind == ScenarioValue::Kind::Word) return CheckPath(t);
    return "";
}

// Checks from the outside in: word count, path, component type, method, then the argument. Each
// step relies on the one before, as `type` and `m` are dereferenced once found. No object is
// needed, so a misspelt method shows up when the script is read.
std::string CheckCall(const Args& a) {
    if (auto e = Count(a, 3, 4, "call PATH COMPONENT METHOD [ARG]"); !e.empty()) return e;
    if (auto e = CheckPath(a[0]); !e.empty()) return e;
    const TypeInfo* type = Registry::Find(a[1].text);
    if (!type) return "unknown component type \"" + a[1].text + "\"";
    const MethodInfo* m = type->FindMethod(Name(a[2].text));
    if (!m) return type->name + " has no method \"" + a[2].text + "\" reachable by name";
    if (a.size() == 3)
        return m->arg == ArgKind::None ? "" : type->name + "." + m->name + " takes " + ArgKindName(m->arg) + "; give it one";
    if (m->arg == ArgKind::None) return type->name + "." + m->name + " takes no argument";
    if (auto e = CheckArgument(a[3]); !e.empty()) return e;
    // Only the kind of this value matters, its contents are fillers. Asking ConvertsTo keeps the
    // conversion rules in Value instead of repeating them here.
    Value probe;
    switch (LiteralArgKind(a[3])) {
        case ArgKind::Int: probe = Value(0); break;
        case ArgKind::Float: probe = Value(0.0f); break;
        case ArgKind::Bool: probe = Value(false); break;
        case ArgKind::String: probe = Value(std::string()); break;
        default: probe = Value(static_cast<GameObject*>(nullptr)); break;
    }
    if (!probe.ConvertsTo(m->arg))
        return type->name + "." + m->name + " takes " + ArgKindName(m->arg) + ", not " + ArgKindName(probe.kind());
    return "";
}

// FieldTarget must be parsed before CheckAssign, which depends on the type and field that Parse
// finds.
std::string CheckSet(const Args& a) {
    if (auto e = Count(a, 4, 4, "set PATH COMPONENT FIELD VALUE"); !e.empty()) return e;
    if (auto e = CheckPath(a[0]); !e.empty()) return e;
    FieldTarget f;
    if (auto e = f.Parse(a[1].text, a[2].text); !e.empty()) return e;
    return f.CheckAssign(ScenarioValue::FromToken(a[3]));
}

// Works out from the field's declared kind what a later read will give, then asks whether that can
// be compared with the wanted literal. A number field against quoted text is thus refused before
// the run.
std::string CheckExpectField(const Args& a) {
    if (auto e = Count(a, 5, 5, "expect field PATH COMPONENT FIELD OP VALUE"); !e.empty()) return e;
    if (auto e = CheckPath(a[0]); !e.empty()) return e;
    FieldTarget f;
    if (auto e = f.Parse(a[1].text, a[2].text); !e.empty()) return e;
    CompareOp op;
    if (auto e = CheckOp(a[3], op); !e.empty()) return e;
    const ScenarioValue want = ScenarioValue::FromToken(a[4]);
    // A bare word is stopped here for a more helpful message: `== idle` is told to add quotes.
    if (want.kind == ScenarioValue::Kind::Word) return "\"" + a[4].text + "\": quote text (\"...\")";
    size_t n = 0;
    const ScenarioValue::Kind kind = f.readKind(&n);
    return CheckComparable(kind, n, op, want);
}

// Chooses the check by the full verb, already joined when it has two words. A new verb needs a
// branch here, or it falls through to "unknown command"; a new two-word verb needs an entry in
// TwoWords as well.
std::string CheckLine(const ScenarioLine& line) {
    const Args& a = line.args;
    const std::string& v = line.verb;
    CompareOp op;
    if (v == "seed") {
        if (auto e = Count(a, 1, 1, "seed N"); !e.empty()) return e;
        return CheckInt(a[0], "the seed", true);
    }
    if (v == "background" || v == "foreground" || v == "low-memory" || v == "back") return Count(a, 0, 0, v.c_str());
    if (v == "prefs clear") return Count(a, 0, 0, "prefs clear");
    if (v == "prefs set") {
        if (auto e = Count(a, 2, 2, "prefs set KEY VALUE"); !e.empty()) return e;
        if (a[0].text.empty()) return "the key is empty";
        return CheckInt(a[1], "a saved value", false);
    }
    if (v == "prefs expect") {
        if (auto e = Count(a, 3, 3, "prefs expect KEY OP VALUE"); !e.empty()) return e;
        if (a[0].text.empty()) return "the key is empty";
        if (auto e = CheckOp(a[1], op); !e.empty()) return e;
        return CheckInt(a[2], "a saved value", false);
    }
    if (v == "load") {
        if (auto e = Count(a, 1, 1, "load \"SCENE\""); !e.empty()) return e;
        return a[0].text.empty() ? "the scene name is empty" : "";
    }
    if (v == "wait" || v == "wait-game") {
        if (auto e = Count(a, 1, 1, "wait SECONDS"); !e.empty()) return e;
        if (auto e = CheckNumber(a[0], "the wait", true); !e.empty()) return e;
        // The limit is 2147483647 / 60, so the message says 35791394 seconds. It applies to
        // `wait-game` too.
        return ScenarioValue::FromToken(a[0]).number > kLongestWait
                   ? "the wait is longer than " + std::to_string(static_cast<long>(kLongestWait)) + " seconds"
                   : "";
    }
    if (v == "frames") {
        if (auto e = Count(a, 1, 1, "frames N"); !e.empty()) return e;
        return CheckInt(a[0], "the frame count", true);
    }
    if (v == "tap" || v == "press" || v == "release") {
        if (auto e = Count(a, 1, 1, "tap PATH"); !e.empty()) return e;
        return CheckPath(a[0]);
    }
    if (v == "tap-at") return CheckTapAt(line);
    if (v == "drag") return CheckDrag(line);
    if (v == "swipe-at") {
        if (auto e = Count(a, 4, 4, "swipe-at X1 Y1 X2 Y2"); !e.empty()) return e;
        for (const auto& t : a)
            if (auto e = CheckNumber(t, "a swipe point", false); !e.empty()) return e;
        return "";
    }
    if (v == "tilt") {
        if (auto e = Count(a, 1, 3, "tilt X [Y Z]"); !e.empty()) return e;
        for (const auto& t : a)
            if (auto e = CheckNumber(t, "a tilt", false); !e.empty()) return e;
        return "";
    }
    if (v == "key") {
        if (auto e = Count(a, 1, 1, "key NAME"); !e.empty()) return e;
        // The key is found by SDL's own name for it. Quotes are allowed here, which a name with a
        // space needs, such as "Left Shift".
        return SDL_GetScancodeFromName(a[0].text.c_str()) == SDL_SCANCODE_UNKNOWN ? "no key named \"" + a[0].text + "\"" : "";
    }
    if (v == "tap-text") {
        if (a.size() != 1 || !a[0].quoted) return "expected: tap-text \"LABEL\"";
        return "";
    }
    if (v == "screenshot") {
        if (a.size() != 1 || !a[0].quoted) return "expected: screenshot \"FILE\"";
        const std::string& file = a[0].text;
        if (file.empty()) return "the file name is empty";
        // The bytes are read as unsigned so that those of a UTF-8 name, 0x80 and up, are not
        // negative and mistaken for control characters.
        for (unsigned char c : file)
            if (c < 0x20 || c == 0x7f) return "the file name has a control character in it";
        if (file.back() == '/') return "the file name ends in \"/\"; name a file, not a folder";
        return "";
    }
    if (v == "drive") {
        if (auto e = Count(a, 6, 6, "drive gas G brake B steer S"); !e.empty()) return e;
        const char* words[] = {"gas", "brake", "steer"};
        // Keywords stand at 0, 2 and 4 with their numbers at 1, 3 and 5, so the order gas, brake,
        // steer is fixed.
        for (int i = 0; i < 3; ++i) {
            if (auto e = CheckKeyword(a[2 * i], words[i]); !e.empty()) return e;
            if (auto e = CheckNumber(a[2 * i + 1], words[i], false); !e.empty()) return e;
        }
        return "";
    }
    if (v == "autodrive") {
        const char* usage = "expected: autodrive [to PATH] [for SECONDS]";
        // `i` moves past each clause that is present, and words left over at the end give the
        // usage text. Both clauses may be missing, but `for 5 to A` fails: once `for` is taken,
        // `to` is no longer looked for.
        size_t i = 0;
        if (i < a.size() && !a[i].quoted && a[i].text == "to") {
            if (i + 1 >= a.size()) return usage;
            if (auto e = CheckPath(a[i + 1]); !e.empty()) return e;
            i += 2;
        }
        if (i < a.size() && !a[i].quoted && a[i].text == "for") {
            if (i + 1 >= a.size()) return usage;
            if (auto e = CheckNumber(a[i + 1], "the drive", true); !e.empty()) return e;
            if (ScenarioValue::FromToken(a[i + 1]).number > kLongestWait)
                return "the drive is longer than " + std::to_string(static_cast<long>(kLongestWait)) + " seconds";
            i += 2;
        }
        return i == a.size() ? "" : usage;
    }
    if (v == "teleport") {
        // Four words would be an `up` without its height, so only three or five are accepted.
        if (a.size() != 3 && a.size() != 5) return "expected: teleport PATH to PATH [up Y]";
        if (auto e = CheckPath(a[0]); !e.empty()) return e;
        if (auto e = CheckKeyword(a[1], "to"); !e.empty()) return e;
        if (auto e = CheckPath(a[2]); !e.empty()) return e;
        if (a.size() == 5) {
            if (auto e = CheckKeyword(a[3], "up"); !e.empty()) return e;
            return CheckNumber(a[4], "up", false);
        }
        return "";
    }
    // Unlike `call`, no component is named, so the message cannot be looked up in a type; only its
    // form is checked.
    if (v == "send") {
        if (auto e = Count(a, 2, 3, "send PATH MESSAGE [ARG]"); !e.empty()) return e;
        if (auto e = CheckPath(a[0]); !e.empty()) return e;
        if (a[1].quoted || a[1].text.empty()) return "the message is a bare method name";
        return a.size() == 3 ? CheckArgument(a[2]) : "";
    }
    if (v == "call") return CheckCall(a);
    if (v == "set") return CheckSet(a);
    if (v == "expect active" || v == "expect inactive" || v == "expect exists" || v == "expect gone") {
        if (auto e = Count(a, 1, 1, "expect active|inactive|exists|gone PATH"); !e.empty()) return e;
        return CheckPath(a[0]);
    }
    if (v == "expect text") {
        if (auto e = Count(a, 3, 3, "expect text PATH == \"TEXT\""); !e.empty()) return e;
        if (auto e = CheckPath(a[0]); !e.empty()) return e;
        if (auto e = CheckOp(a[1], op); !e.empty()) return e;
        if (op != CompareOp::Eq && op != CompareOp::Ne) return "a text compares only with == or !=";
        return a[2].quoted ? "" : "the text should be quoted";
    }
    if (v == "expect field") return CheckExpectField(a);
    if (v == "expect timescale") {
        if (auto e = Count(a, 2, 2, "expect timescale OP VALUE"); !e.empty()) return e;
        if (auto e = CheckOp(a[0], op); !e.empty()) return e;
        return CheckNumber(a[1], "the time scale", false);
    }
    if (v == "expect scene") {
        if (auto e = Count(a, 2, 2, "expect scene == \"NAME\""); !e.empty()) return e;
        if (auto e = CheckOp(a[0], op); !e.empty()) return e;
        return op == CompareOp::Eq || op == CompareOp::Ne ? "" : "a scene name compares only with == or !=";
    }
    if (v == "expect log") return Count(a, 1, 1, "expect log \"SUBSTRING\"");
    // Reached when TwoWords did not join the second word to the verb, because it is missing,
    // unknown or quoted.
    if (v == "expect" || v == "prefs")
        return a.empty() ? "\"" + v + "\" needs a second word" : "unknown command \"" + v + " " + a[0].text + "\"";
    return "unknown command \"" + v + "\"";
}

// The second words listed here must match the two-word verbs CheckLine knows. A word in only one
// of the two places makes the command unknown.
bool TwoWords(const std::string& first, const std::string& second) {
    static const char* kExpect[] = {"active", "inactive", "exists", "gone", "text", "field", "timescale", "scene", "log"};
    static const char* kPrefs[] = {"clear", "set", "expect"};
    if (first == "expect") return std::any_of(std::begin(kExpect), std::end(kExpect), [&](const char* w) { return second == w; });
    if (first == "prefs") return std::any_of(std::begin(kPrefs), std::end(kPrefs), [&](const char* w) { return second == w; });
    return false;
}

std::string Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

}  // namespace

bool ParseScenario(std::string_view text, const std::string& file, ScenarioScript& out,
                   std::vector<std::string>& errors) {
    out = ScenarioScript();
    out.file = file;
    const size_t before = errors.size();
    int number = 0;
    // `<=` gives an empty text one turn, and a text ending in a newline one more empty line, which
    // is skipped as having no words. With no newline left, `end` is the text's size and `start`
    // passes it, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<ScenarioToken> words;
        std::string why;
        // Bad lines are reported and skipped rather than ending the loop, so one reading lists
        // them all. The good lines still go into `out`, which is why a caller must heed the
        // result.
        auto fail = [&](const std::string& reason) {
            errors.push_back(file + ":" + std::to_string(number) + ": " + reason + "\n    " + Trim(raw));
        };
        if (!SplitScenarioLine(raw, words, why)) {
            fail(why);
            continue;
        }
        if (words.empty()) continue;
        if (words[0].quoted) {
            fail("a line starts with a command, not a quoted text");
            continue;
        }
        ScenarioLine line;
        line.number = number;
        line.verb = words[0].text;
        size_t first = 1;
        // Only a bare second word joins: `expect text` becomes one verb, while `tap text` keeps
        // `text` as its argument.
        if (words.size() > 1 && !words[1].quoted && TwoWords(line.verb, words[1].text)) {
            line.verb += " " + words[1].text;
            first = 2;
        }
        line.args.assign(words.begin() + static_cast<long>(first), words.end());
        // The source without its comment: cut at the first '#' outside quotes.
        size_t cut = raw.size();
        // `inQuote` flips between 0 and 1 at each quote. The character after a backslash inside
        // quotes is stepped over, so in `"a \" # b" # c` the cut falls at the second `#`, as it
        // does in SplitScenarioLine.
        for (size_t i = 0, inQuote = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && inQuote && i + 1 < raw.size()) ++i;
            else if (raw[i] == '"') inQuote ^= 1;
            else if (raw[i] == '#' && !inQuote) {
                cut = i;
                break;
            }
        }
        line.source = Trim(raw.substr(0, cut));
        if (std::string e = CheckLine(line); !e.empty()) {
            fail(e);
            continue;
        }
        out.lines.push_back(std::move(line));
    }
    // An empty file, one of comments only, or one cut short before its first command would
    // otherwise pass having checked nothing.
    if (errors.size() == before && out.lines.empty())
        errors.push_back(file + ": no commands; a scenario must run at least one");
    // `errors` may already hold messages from other scripts, so only growth since the start counts
    // as failure.
    return errors.size() == before;
}

// Binary mode keeps the bytes as they are; a Windows line ending leaves a `\r`, which
// SplitScenarioLine treats as space. When the file cannot be opened or is too large, `out` is left
// as it was.
bool LoadScenarioFile(const std::string& path, ScenarioScript& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot open the scenario file");
        return false;
    }
    constexpr std::streamsize kMaxBytes = 1 << 20;
    std::string text(static_cast<size_t>(kMaxBytes) + 1, '\0');
    // One byte more than the limit is asked for: a file of exactly 1048576 bytes passes, and one
    // more byte shows it is too large. A shorter file sets the stream's fail bit at its end, so
    // the count decides and not the stream's state.
    in.read(text.data(), kMaxBytes + 1);
    if (in.gcount() > kMaxBytes) {
        errors.push_back(path + ": the scenario file is larger than 1 MiB");
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return ParseScenario(text, path, out, errors);
}

}  // namespace rr
