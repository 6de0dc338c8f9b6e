/*
 * Gives the words of a scenario a type, compares them with what the game holds and moves them in
 * and out of component fields. FromToken classifies a word; Compare and CheckAssign judge the
 * result, and field values pass through plain JSON on their way to and from the field's codec. A
 * FieldTarget must be filled by a successful Parse before its other methods are used. After that,
 * readKind and CheckAssign need no object and serve while a script is read, whereas Read and Write
 * work on a live one. Within it, a null `type` stands for Transform, which has its own table here.
 */
#include "engine/scenario/ScenarioValue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scenario/ObjectPath.h"
#include "engine/core/Euler.h"

namespace rr {

namespace {

// from_chars takes no leading `+`, so it is removed first. The whole text must be used up, so
// `1.5x` is no number, and the finite test turns away `inf` and `nan`, which from_chars would
// accept. `out` may be written even when the result is false: `5x` leaves 5 in it.
bool ParseDouble(std::string_view s, double& out) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Reads into 64 bits and then checks the range of an int, so 2147483648 is refused here and
// FromToken goes on to read it as a float. `out` changes only on success.
bool ParseInteger(std::string_view s, double& out) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<double>(v);
    return true;
}

// Accepts `[1,2,3]`, `(1,2,3)` and a bare `1,2,3`. Brackets make even a single number a vector,
// while without them a comma is required. Empty parts fail in ParseDouble, so `[]` and `1,2,` are
// refused. Spaces are not skipped, so a vector has to be written without them.
bool ParseVector(std::string_view s, std::vector<double>& out) {
    const bool bracketed = s.size() >= 2 && ((s.front() == '[' && s.back() == ']') || (s.front() == '(' && s.back() == ')'));
    if (bracketed) s = s.substr(1, s.size() - 2);
    else if (s.find(',') == std::string_view::npos) return false;
    out.clear();
    for (size_t start = 0;;) {
        const size_t comma = s.find(',', start);
        double d = 0;
        if (!ParseDouble(s.substr(start, comma == std::string_view::npos ? comma : comma - start), d)) return false;
        out.push_back(d);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string Number(double d, bool isFloat) {
    char buf[40];
    auto [end, ec] = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(d))
                             : std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
    return std::string(buf, end);
}

bool EqualityOnly(CompareOp op) { return op == CompareOp::Eq || op == CompareOp::Ne; }

bool Apply(CompareOp op, bool equal, bool less) {
    switch (op) {
        case CompareOp::Eq: return equal;
        case CompareOp::Ne: return !equal;
        case CompareOp::Lt: return less && !equal;
        case CompareOp::Le: return less || equal;
        case CompareOp::Gt: return !less && !equal;
        case CompareOp::Ge: return !less || equal;
    }
    return false;
}

const char* KindWord(ScenarioValue::Kind k) {
    switch (k) {
        case ScenarioValue::Kind::Null: return "null";
        case ScenarioValue::Kind::Int:
        case ScenarioValue::Kind::Float: return "a number";
        case ScenarioValue::Kind::Bool: return "true or false";
        case ScenarioValue::Kind::Text: return "text";
        case ScenarioValue::Kind::Vector: return "a vector";
        case ScenarioValue::Kind::Word: return "a bare word";
    }
    return "?";
}

// Access to one part of a Transform by name. Each part is a vec3, and readKind and CheckAssign
// count on that when they answer for a Transform without looking at the row.
struct TransformField {
    const char* name;
    glm::vec3 (*get)(const Transform&);
    void (*set)(Transform&, const glm::vec3&);
};

// The names are also spelled out in the error text of FieldTarget::Parse, which has to follow a
// change here.
const TransformField kTransformFields[] = {
    {"position", [](const Transform& t) { return t.position(); }, [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }},
    {"localPosition", [](const Transform& t) { return t.localPosition(); },
     [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }},
    {"eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
     [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }},
    {"localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
     [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }},
    {"localScale", [](const Transform& t) { return t.localScale(); },
     [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }},
};

// Read and Write use the result without a null test, because Parse has already refused a name that
// is not in the table.
const TransformField* FindTransformField(std::string_view name) {
    for (const auto& f : kTransformFields)
        if (name == f.name) return &f;
    return nullptr;
}

ScenarioValue Vector(const float* v, int n) {
    ScenarioValue out;
    out.kind = ScenarioValue::Kind::Vector;
    out.vec.assign(v, v + n);
    return out;
}

}  // namespace

// The order of the tests decides the kind. Quotes come first, so "5" and "true" in quotes are
// text; integers come before floats, so 5 is Int while 5.0 and 1e3 are Float. What fits nothing
// else is a Word, including `True` with a capital.
ScenarioValue ScenarioValue::FromToken(const ScenarioToken& t) {
    ScenarioValue v;
    if (t.quoted) {
        v.kind = Kind::Text;
        v.text = t.text;
    } else if (t.text == "true" || t.text == "false") {
        v.kind = Kind::Bool;
        v.flag = t.text == "true";
    } else if (t.text == "null") {
        v.kind = Kind::Null;
    } else if (ParseInteger(t.text, v.number)) {
        // Use only the member that belongs to the kind, since failed attempts can leave traces:
        // for `3,4` ParseDouble stores 3 in `number` before ParseVector succeeds.
        v.kind = Kind::Int;
    } else if (ParseDouble(t.text, v.number)) {
        v.kind = Kind::Float;
    } else if (ParseVector(t.text, v.vec)) {
        v.kind = Kind::Vector;
    } else {
        v.kind = Kind::Word;
        v.text = t.text;
    }
    return v;
}

// Text gets quotes and a bare word does not, so the two can be told apart in a message. Vector
// parts are printed as floats, as in [1, 2.5, 0].
std::string ScenarioValue::Describe() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Int: return Number(number, false);
        case Kind::Float: return Number(number, true);
        case Kind::Bool: return flag ? "true" : "false";
        case Kind::Text: return "\"" + text + "\"";
        case Kind::Word: return text;
        case Kind::Vector: {
            std::string s = "[";
            for (size_t i = 0; i < vec.size(); ++i) s += (i ? ", " : "") + Number(vec[i], true);
            return s + "]";
        }
    }
    return "?";
}

// `op` is left alone when the text is no operator. The whole text must match, so the order of `<`
// and `<=` in the table does not matter.
bool ParseCompareOp(std::string_view text, CompareOp& op) {
    static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
        {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
        {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
    for (const auto& [t, o] : kOps)
        if (t == text) {
            op = o;
            return true;
        }
    return false;
}

const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq: return "==";
        case CompareOp::Ne: return "!=";
        case CompareOp::Lt: return "<";
        case CompareOp::Le: return "<=";
        case CompareOp::Gt: return ">";
        case CompareOp::Ge: return ">=";
    }
    return "?";
}

// The tolerance is relative, a hundred-thousandth of the larger size: 100 equals 100.0005 but not
// 100.002. Nothing but 0 equals 0, as the tolerance shrinks along with the other number. The plain
// `==` is needed for two equal infinities, whose difference is NaN.
bool NearlyEqual(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b));
}

// Needs only the kind of the found side, so the same rules serve twice: for a field's declared
// kind when the script is read, and for the real value in Compare. `foundSize` matters only for
// vectors.
std::string CheckComparable(ScenarioValue::Kind found, size_t foundSize, CompareOp op, const ScenarioValue& want) {
    using K = ScenarioValue::Kind;
    const bool number = found == K::Int || found == K::Float;
    // Int and Float mix freely, so an integer field can be compared with 2.5.
    if (number) return want.isNumber() ? "" : std::string("a number is compared with a number, not ") + KindWord(want.kind);
    switch (found) {
        case K::Bool:
            if (want.kind != K::Bool) return std::string("true/false is compared with true or false, not ") + KindWord(want.kind);
            return EqualityOnly(op) ? "" : "true/false compares only with == or !=";
        case K::Text:
        case K::Null:
            // Null and text may meet, because a field that reads as text can also turn out null.
            // Text against text allows every operator, but as soon as null is on either side only
            // equality makes sense.
            if (want.kind == K::Text) return found == K::Null && !EqualityOnly(op) ? "null compares only with == or !=" : "";
            if (want.kind == K::Null) return EqualityOnly(op) ? "" : "null compares only with == or !=";
            return std::string("text is compared with \"quoted text\" or null, not ") + KindWord(want.kind);
        case K::Vector:
            if (want.kind != K::Vector)
                return "a vector of " + std::to_string(foundSize) + " is compared with a vector of " + std::to_string(foundSize) +
                       ", not " + KindWord(want.kind);
            if (want.vec.size() != foundSize)
                return "a vector of " + std::to_string(foundSize) + " is compared with a vector of " +
                       std::to_string(want.vec.size());
            return EqualityOnly(op) ? "" : "vectors compare only with == or !=";
        default: return std::string("cannot compare ") + KindWord(found);
    }
}

// The result says whether the comparison could be made, and `holds` whether it came out true. On
// false, `why` has the reason and `holds` is not set. The check at the top also ensures that both
// vectors have the same length before they are walked.
bool Compare(const ScenarioValue& found, CompareOp op, const ScenarioValue& want, bool& holds, std::string& why) {
    using K = ScenarioValue::Kind;
    why = CheckComparable(found.kind, found.vec.size(), op, want);
    if (!why.empty()) return false;
    if (found.isNumber()) {
        holds = Apply(op, NearlyEqual(found.number, want.number), found.number < want.number);
    } else if (found.kind == K::Bool) {
        holds = Apply(op, found.flag == want.flag, false);
    } else if (found.kind == K::Vector) {
        // `diff` is the largest gap on one axis and `size` the largest magnitude on either side.
        // For [1000,0,5] against [1000,0.005,5] the gap is 0.005 and the tolerance 1e-5 * 1000 =
        // 0.01, so they are equal, though the middle axis alone would not be under NearlyEqual.
        double diff = 0, size = 0;
        for (size_t i = 0; i < found.vec.size(); ++i) {
            diff = std::max(diff, std::fabs(found.vec[i] - want.vec[i]));
            size = std::max({size, std::fabs(found.vec[i]), std::fabs(want.vec[i])});
        }
        // Measured against the whole vector, so 1e-7 against 0 in one axis of a position far
        // from the origin still reads as equal.
        holds = Apply(op, diff == 0 || diff <= 1e-5 * size, false);
    } else if (found.kind == K::Null || want.kind == K::Null) {
        // At least one side is null here, so equal kinds mean both are; null against text is
        // simply unequal.
        holds = Apply(op, found.kind == want.kind, false);
    } else {
        // Text is ordered byte by byte, so "10" comes before "9" and capitals before small
        // letters.
        holds = Apply(op, found.text == want.text, found.text < want.text);
    }
    return true;
}

// Takes the kind from the plain form the field's codec declares. A codec with no plain form gives
// Null, and Read refuses such a field when it gets there.
ScenarioValue::Kind ReadKindOf(FieldKind k, size_t* vectorSize) {
    using K = ScenarioValue::Kind;
    const FieldCodec& c = CodecOf(k);
    if (vectorSize) *vectorSize = c.vectorSize;
    switch (c.plain) {
        case PlainKind::None: return K::Null;
        case PlainKind::Bool: return K::Bool;
        case PlainKind::Int: return K::Int;
        case PlainKind::Float: return K::Float;
        case PlainKind::Text: return K::Text;
        case PlainKind::Vector: return K::Vector;
    }
    return K::Null;
}

ScenarioValue ScenarioValue::FromPlain(const nlohmann::json& j) {
    ScenarioValue v;
    if (j.is_boolean()) {
        v.kind = Kind::Bool;
        v.flag = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Must come before the is_number test, which is true for integers as well and would turn
        // them into Float.
        v.kind = Kind::Int;
        v.number = j.get<double>();
    } else if (j.is_number()) {
        v.kind = Kind::Float;
        v.number = j.get<double>();
    } else if (j.is_string()) {
        v.kind = Kind::Text;
        v.text = j.get<std::string>();
    } else if (j.is_array()) {
        v.kind = Kind::Vector;
        // The array has to hold numbers only: get<double> throws on an element of another type.
        for (const auto& e : j) v.vec.push_back(e.get<double>());
    }
    return v;
}

// An Int is handed over as a JSON integer, so that 5 does not reach a codec as 5.0. Text and Word
// both become strings, which makes a quoted path and a bare one the same to a reference field.
nlohmann::json ScenarioValue::ToPlain() const {
    switch (kind) {
        case Kind::Null: return nullptr;
        case Kind::Int: return static_cast<int64_t>(number);
        case Kind::Float: return number;
        case Kind::Bool: return flag;
        case Kind::Text:
        case Kind::Word: return text;
        case Kind::Vector: return vec;
    }
    return nullptr;
}

// ---- fields ----------------------------------------------------------------------------------

std::string FieldTarget::Parse(std::string_view component, std::string_view fieldText) {
    *this = FieldTarget();
    // A negative index afterwards means that none was written; the list tests below and the later
    // methods rely on it.
    if (!SplitIndex(fieldText, name, index)) return "\"" + std::string(fieldText) + "\" should be FIELD or FIELD[INDEX]";
    type = Registry::Find(component);
    // The Registry is asked first, and only a name it does not know can mean the built-in
    // Transform. From here on a null `type` marks that case.
    if (!type) {
        if (component != "Transform") return "unknown component type \"" + std::string(component) + "\"";
        if (!FindTransformField(name))
            return "Transform has no \"" + name + "\" (position, localPosition, eulerAngles, localEulerAngles, localScale)";
        // One part of it by index: eulerAngles[1] is the heading.
        return index > 2 ? "Transform." + name + " has parts 0, 1 and 2" : "";
    }
    field = type->FindField(name);
    // `enabled` belongs to the component itself. It is treated as the switch only when the type
    // has no field of that name, so a declared field wins.
    if (!field && name == "enabled") {
        enabledFlag = true;
        return index >= 0 ? "enabled is not a list" : "";
    }
    if (!field) return type->name + " has no field \"" + name + "\"";
    if (field->kind == FieldKind::Binding) return label() + " is a control binding; scenarios cannot read or write those";
    // A list must be addressed one element at a time and a single field without an index, so
    // readKind and CheckAssign can always speak of one value.
    if (field->array && index < 0) return label() + " is a list: name one element, " + name + "[INDEX]";
    if (!field->array && index >= 0) return type->name + "." + name + " is not a list";
    return "";
}

// The name used in messages, such as Transform.eulerAngles[1]. It works as soon as Parse has set
// the name, index and type, even while Parse is still looking for an error.
std::string FieldTarget::label() const {
    return (type ? type->name : std::string("Transform")) + "." + name + (index >= 0 ? "[" + std::to_string(index) + "]" : "");
}

// Must agree with what Read delivers later: a whole Transform part is a vector of 3, one indexed
// part a single float. For a list it is the kind of one element.
ScenarioValue::Kind FieldTarget::readKind(size_t* vectorSize) const {
    if (vectorSize) *vectorSize = 0;
    if (enabledFlag) return ScenarioValue::Kind::Bool;
    if (!type) {
        if (index >= 0) return ScenarioValue::Kind::Float;
        if (vectorSize) *vectorSize = 3;
        return ScenarioValue::Kind::Vector;
    }
    return ReadKindOf(field->kind, vectorSize);
}

namespace {

bool FitsFloat(double d) { return std::isfinite(static_cast<float>(d)); }

}  // namespace

// Judges the literal by the field's codec alone, with no object at hand. Write runs it again
// before it touches anything.
std::string FieldTarget::CheckAssign(const ScenarioValue& v) const {
    using K = ScenarioValue::Kind;
    const std::string to = label() + " takes ";
    if (enabledFlag) return v.kind == K::Bool ? "" : to + "true or false";
    // Transform has no field entry, so it borrows the Vec3 codec, which fits all its parts.
    const FieldCodec& c = type ? *field->codec : CodecOf(FieldKind::Vec3);
    const std::string wants = to + c.scriptForm;
    // A reference takes null or a path, quoted or bare. Only the form of the path is checked;
    // finding the object is left to Write, when the world is in the state the line meets.
    if (c.reference) {
        if (c.plain == PlainKind::None) return wants;
        if (v.kind == K::Null) return "";
        if (v.kind != K::Word && v.kind != K::Text) return wants;
        ObjectPath p;
        std::string why;
        return ObjectPath::Parse(v.text, p, why) ? "" : why;
    }
    switch (c.plain) {
        case PlainKind::Bool: return v.kind == K::Bool ? "" : wants;
        // Strict about the kind: an integer field refuses 5.0, while a float field below accepts
        // 5.
        case PlainKind::Int: return v.kind == K::Int ? "" : wants;
        case PlainKind::Float:
            if (!v.isNumber()) return wants;
            return FitsFloat(v.number) ? "" : to + "a number within a float's range (3.4e38)";
        // A bare word will do for text, but a word that reads as something else needs quotes: `7`
        // and `true` arrive as Int and Bool and are refused.
        case PlainKind::Text: return v.kind == K::Text || v.kind == K::Word ? "" : wants;
        case PlainKind::Vector:
            if (v.kind != K::Vector || v.vec.size() != c.vectorSize) return wants;
            for (double d : v.vec)
                if (!FitsFloat(d)) return to + "numbers within a float's range (3.4e38)";
            return "";
        case PlainKind::None: break;
    }
    return wants;
}

// `o` must not be null. On false `out` is a fresh value and `why` has the reason.
bool FieldTarget::Read(GameObject* o, ScenarioValue& out, std::string& why) const {
    out = ScenarioValue();
    if (!type) {
        const glm::vec3 v = FindTransformField(name)->get(o->transform());
        if (index >= 0) {
            out.kind = ScenarioValue::Kind::Float;
            // The index is at most 2 here, as Parse refuses a larger one for a Transform.
            out.number = v[index];
        } else {
            out = Vector(&v.x, 3);
        }
        return true;
    }
    Component* c = o->GetComponent(*type);
    if (!c) return why = o->path() + " has no " + type->name, false;
    if (enabledFlag) {
        out.kind = ScenarioValue::Kind::Bool;
        out.flag = c->enabled();
        return true;
    }
    // A field that is no list goes through the same accessors as element 0.
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    // A list's length is known only on the live component, so the upper bound is tested now and
    // not in Parse.
    const size_t size = field->size(c);
    if (i >= size) return why = o->path() + "@" + label() + ": the list has " + std::to_string(size) + " elements", false;
    if (field->codec->plain == PlainKind::None) return why = label() + " is a " + field->codec->name, false;
    out = ScenarioValue::FromPlain(field->codec->toPlain(field->get(c, i)));
    return true;
}

bool FieldTarget::Write(GameObject* o, const ScenarioToken& token, std::string& why) const {
    const ScenarioValue v = ScenarioValue::FromToken(token);
    // Beyond reporting errors, this ensures that a Transform value has exactly three parts before
    // vec3 indexes them.
    why = CheckAssign(v);
    if (!why.empty()) return false;
    auto vec3 = [&] { return glm::vec3(float(v.vec[0]), float(v.vec[1]), float(v.vec[2])); };
    if (!type) {
        if (index >= 0) return why = "set the whole of Transform." + name + ", not one part", false;
        FindTransformField(name)->set(o->transform(), vec3());
        return true;
    }
    Component* c = o->GetComponent(*type);
    if (!c) return why = o->path() + " has no " + type->name, false;
    if (enabledFlag) {
        c->SetEnabled(v.flag);
        return true;
    }
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    const size_t size = field->size(c);
    if (i >= size) return why = o->path() + "@" + label() + ": the list has " + std::to_string(size) + " elements", false;
    // Passed to the codec so that a reference field can turn a path into an object. The lookup
    // happens at the moment of the write, and a path that finds nothing gives null with its reason
    // in `why`.
    auto find = [](const std::string& path, std::string& why) {
        PathLookup found = FindObject(path);
        if (!found.object) why = found.why;
        return found.object;
    };
    return field->codec->fromPlain(v.ToPlain(), field->at(c, i), *field, find, why);
}

// Follows the same mapping as LiteralArgKind, so a `call` is sent with the kind it was checked
// with. The cast to int loses nothing, because ParseInteger has kept the number within range.
bool ToArgument(const ScenarioToken& t, Value& out, std::string& why) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    switch (v.kind) {
        case ScenarioValue::Kind::Int: out = Value(static_cast<int>(v.number)); return true;
        case ScenarioValue::Kind::Float: out = Value(static_cast<float>(v.number)); return true;
        case ScenarioValue::Kind::Bool: out = Value(v.flag); return true;
        case ScenarioValue::Kind::Text: out = Value(v.text); return true;
        case ScenarioValue::Kind::Null: out = Value(static_cast<GameObject*>(nullptr)); return true;
        case ScenarioValue::Kind::Word: {
            // The path is resolved when the line runs, so an object missing by then fails the line
            // instead of passing null to the method. To pass null on purpose, the script writes
            // `null`.
            PathLookup found = FindObject(v.text);
            if (!found.object) return why = found.why, false;
            out = Value(found.object);
            return true;
        }
        case ScenarioValue::Kind::Vector: return why = "a message argument cannot be a vector", false;
    }
    return false;
}

}  // namespace rr
