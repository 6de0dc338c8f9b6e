#include "engine/scenario/ScenarioValue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scenario/ObjectPath.h"
#include "engine/scene/Euler.h"

namespace rr {

namespace {

bool ParseDouble(std::string_view s, double& out) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInteger(std::string_view s, double& out) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<double>(v);
    return true;
}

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

struct TransformField {
    const char* name;
    glm::vec3 (*get)(const Transform&);
    void (*set)(Transform&, const glm::vec3&);
};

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

ScenarioValue PathValue(Object* target) {
    ScenarioValue out;
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    if (!go || go->destroying()) return out;
    out.kind = ScenarioValue::Kind::Text;
    out.text = go->path();
    return out;
}

}  // namespace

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

bool NearlyEqual(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b));
}

std::string CheckComparable(ScenarioValue::Kind found, size_t foundSize, CompareOp op, const ScenarioValue& want) {
    using K = ScenarioValue::Kind;
    const bool number = found == K::Int || found == K::Float;
    if (number) return want.isNumber() ? "" : std::string("a number is compared with a number, not ") + KindWord(want.kind);
    switch (found) {
        case K::Bool:
            if (want.kind != K::Bool) return std::string("true/false is compared with true or false, not ") + KindWord(want.kind);
            return EqualityOnly(op) ? "" : "true/false compares only with == or !=";
        case K::Text:
        case K::Null:
            if (want.kind == K::Text) return found == K::Null && !EqualityOnly(op) ? "null compares only with == or !=" : "";
            if (want.kind == K::Null) return EqualityOnly(op) ? "" : "null compares only with == or !=";
            return std::string("text is compared with \"quoted text\" or null, not ") + KindWord(want.kind);
        case K::Vector:
            if (want.kind != K::Vector || want.vec.size() != foundSize)
                return "a vector of " + std::to_string(foundSize) + " is compared with a vector of " + std::to_string(foundSize);
            return EqualityOnly(op) ? "" : "vectors compare only with == or !=";
        default: return std::string("cannot compare ") + KindWord(found);
    }
}

bool Compare(const ScenarioValue& found, CompareOp op, const ScenarioValue& want, bool& holds, std::string& why) {
    using K = ScenarioValue::Kind;
    why = CheckComparable(found.kind, found.vec.size(), op, want);
    if (!why.empty()) return false;
    if (found.isNumber()) {
        holds = Apply(op, NearlyEqual(found.number, want.number), found.number < want.number);
    } else if (found.kind == K::Bool) {
        holds = Apply(op, found.flag == want.flag, false);
    } else if (found.kind == K::Vector) {
        double diff = 0, size = 0;
        for (size_t i = 0; i < found.vec.size(); ++i) {
            diff = std::max(diff, std::fabs(found.vec[i] - want.vec[i]));
            size = std::max({size, std::fabs(found.vec[i]), std::fabs(want.vec[i])});
        }
        // Measured against the whole vector, so 1e-7 against 0 in one axis of a position far
        // from the origin still reads as equal.
        holds = Apply(op, diff == 0 || diff <= 1e-5 * size, false);
    } else if (found.kind == K::Null || want.kind == K::Null) {
        holds = Apply(op, found.kind == want.kind, false);
    } else {
        holds = Apply(op, found.text == want.text, found.text < want.text);
    }
    return true;
}

ScenarioValue::Kind ReadKindOf(FieldKind k, size_t* vectorSize) {
    using K = ScenarioValue::Kind;
    size_t n = 0;
    K out = K::Null;
    switch (k) {
        case FieldKind::Bool: out = K::Bool; break;
        case FieldKind::Int: out = K::Int; break;
        case FieldKind::Float: out = K::Float; break;
        case FieldKind::String:
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: out = K::Text; break;
        case FieldKind::Vec2: out = K::Vector, n = 2; break;
        case FieldKind::Vec3:
        case FieldKind::Quat: out = K::Vector, n = 3; break;
        case FieldKind::Vec4: out = K::Vector, n = 4; break;
        case FieldKind::Binding: out = K::Null; break;
    }
    if (vectorSize) *vectorSize = n;
    return out;
}

// ---- fields ----------------------------------------------------------------------------------

std::string FieldTarget::Parse(std::string_view component, std::string_view fieldText) {
    *this = FieldTarget();
    if (!SplitIndex(fieldText, name, index)) return "\"" + std::string(fieldText) + "\" should be FIELD or FIELD[INDEX]";
    type = Registry::Find(component);
    if (!type) {
        if (component != "Transform") return "unknown component type \"" + std::string(component) + "\"";
        if (!FindTransformField(name))
            return "Transform has no \"" + name + "\" (position, localPosition, eulerAngles, localEulerAngles, localScale)";
        return index >= 0 ? "Transform." + name + " is not a list" : "";
    }
    field = type->FindField(name);
    if (!field && name == "enabled") {
        enabledFlag = true;
        return index >= 0 ? "enabled is not a list" : "";
    }
    if (!field) return type->name + " has no field \"" + name + "\"";
    if (field->kind == FieldKind::Binding) return label() + " is a control binding; scenarios cannot read or write those";
    if (field->array && index < 0) return label() + " is a list: name one element, " + name + "[INDEX]";
    if (!field->array && index >= 0) return type->name + "." + name + " is not a list";
    return "";
}

std::string FieldTarget::label() const {
    return (type ? type->name : std::string("Transform")) + "." + name + (index >= 0 ? "[" + std::to_string(index) + "]" : "");
}

ScenarioValue::Kind FieldTarget::readKind(size_t* vectorSize) const {
    if (vectorSize) *vectorSize = 0;
    if (enabledFlag) return ScenarioValue::Kind::Bool;
    if (!type) {
        if (vectorSize) *vectorSize = 3;
        return ScenarioValue::Kind::Vector;
    }
    return ReadKindOf(field->kind, vectorSize);
}

std::string FieldTarget::CheckAssign(const ScenarioValue& v) const {
    using K = ScenarioValue::Kind;
    const std::string to = label() + " takes ";
    if (enabledFlag) return v.kind == K::Bool ? "" : to + "true or false";
    if (!type || field->kind == FieldKind::Vec2 || field->kind == FieldKind::Vec3 || field->kind == FieldKind::Vec4 ||
        field->kind == FieldKind::Quat) {
        size_t n = 0;
        readKind(&n);
        if (v.kind == K::Vector && v.vec.size() == n) return "";
        return to + "a vector of " + std::to_string(n) + " (x,y,z" + (n == 4 ? ",w" : "") + ")" +
               (field && field->kind == FieldKind::Quat ? " in Euler degrees" : "");
    }
    switch (field->kind) {
        case FieldKind::Bool: return v.kind == K::Bool ? "" : to + "true or false";
        case FieldKind::Int: return v.kind == K::Int ? "" : to + "an integer";
        case FieldKind::Float: return v.isNumber() ? "" : to + "a number";
        case FieldKind::String: return v.kind == K::Text || v.kind == K::Word ? "" : to + "\"text\"";
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            if (v.kind == K::Null) return "";
            if (v.kind != K::Word && v.kind != K::Text) return to + "an object path or null";
            ObjectPath p;
            std::string why;
            return ObjectPath::Parse(v.text, p, why) ? "" : why;
        }
        default: return to + "nothing a scenario can write";
    }
}

bool FieldTarget::Read(GameObject* o, ScenarioValue& out, std::string& why) const {
    out = ScenarioValue();
    if (!type) {
        const glm::vec3 v = FindTransformField(name)->get(o->transform());
        out = Vector(&v.x, 3);
        return true;
    }
    Component* c = o->GetComponent(*type);
    if (!c) return why = o->path() + " has no " + type->name, false;
    if (enabledFlag) {
        out.kind = ScenarioValue::Kind::Bool;
        out.flag = c->enabled();
        return true;
    }
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    const size_t size = field->size(c);
    if (i >= size) return why = o->path() + "@" + label() + ": the list has " + std::to_string(size) + " elements", false;
    void* p = field->at(c, i);
    switch (field->kind) {
        case FieldKind::Bool: out.kind = ScenarioValue::Kind::Bool, out.flag = *static_cast<bool*>(p); break;
        case FieldKind::Int: out.kind = ScenarioValue::Kind::Int, out.number = *static_cast<int*>(p); break;
        case FieldKind::Float: out.kind = ScenarioValue::Kind::Float, out.number = *static_cast<float*>(p); break;
        case FieldKind::String: out.kind = ScenarioValue::Kind::Text, out.text = *static_cast<std::string*>(p); break;
        case FieldKind::Vec2: out = Vector(&static_cast<glm::vec2*>(p)->x, 2); break;
        case FieldKind::Vec3: out = Vector(&static_cast<glm::vec3*>(p)->x, 3); break;
        case FieldKind::Vec4: out = Vector(&static_cast<glm::vec4*>(p)->x, 4); break;
        case FieldKind::Quat: {
            const glm::vec3 e = EulerDegrees(*static_cast<glm::quat*>(p));
            out = Vector(&e.x, 3);
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: out = PathValue(static_cast<RefBase*>(p)->object()); break;
        case FieldKind::Binding: return why = label() + " is a control binding", false;
    }
    return true;
}

bool FieldTarget::Write(GameObject* o, const ScenarioToken& token, std::string& why) const {
    const ScenarioValue v = ScenarioValue::FromToken(token);
    why = CheckAssign(v);
    if (!why.empty()) return false;
    auto vec3 = [&] { return glm::vec3(float(v.vec[0]), float(v.vec[1]), float(v.vec[2])); };
    if (!type) {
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
    void* p = field->at(c, i);
    switch (field->kind) {
        case FieldKind::Bool: *static_cast<bool*>(p) = v.flag; break;
        case FieldKind::Int: *static_cast<int*>(p) = static_cast<int>(v.number); break;
        case FieldKind::Float: *static_cast<float*>(p) = static_cast<float>(v.number); break;
        case FieldKind::String: *static_cast<std::string*>(p) = v.text; break;
        case FieldKind::Vec2: *static_cast<glm::vec2*>(p) = glm::vec2(float(v.vec[0]), float(v.vec[1])); break;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(p) = vec3(); break;
        case FieldKind::Vec4:
            *static_cast<glm::vec4*>(p) = glm::vec4(float(v.vec[0]), float(v.vec[1]), float(v.vec[2]), float(v.vec[3]));
            break;
        case FieldKind::Quat: *static_cast<glm::quat*>(p) = FromEulerDegrees(vec3()); break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            auto* ref = static_cast<RefBase*>(p);
            if (v.kind == ScenarioValue::Kind::Null) {
                ref->reset();
                break;
            }
            PathLookup found = FindObject(v.text);
            if (!found.object) return why = found.why, false;
            if (field->kind == FieldKind::ObjectRef) {
                ref->reset(found.object);
                break;
            }
            const TypeInfo* want = field->refType ? field->refType() : nullptr;
            Component* target = want ? found.object->GetComponent(*want) : nullptr;
            if (!target) return why = found.object->path() + " has no " + (want ? want->name : std::string("component")), false;
            ref->reset(target);
            break;
        }
        case FieldKind::Binding: return why = label() + " is a control binding", false;
    }
    return true;
}

bool ToArgument(const ScenarioToken& t, Value& out, std::string& why) {
    const ScenarioValue v = ScenarioValue::FromToken(t);
    switch (v.kind) {
        case ScenarioValue::Kind::Int: out = Value(static_cast<int>(v.number)); return true;
        case ScenarioValue::Kind::Float: out = Value(static_cast<float>(v.number)); return true;
        case ScenarioValue::Kind::Bool: out = Value(v.flag); return true;
        case ScenarioValue::Kind::Text: out = Value(v.text); return true;
        case ScenarioValue::Kind::Null: out = Value(static_cast<GameObject*>(nullptr)); return true;
        case ScenarioValue::Kind::Word: {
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
