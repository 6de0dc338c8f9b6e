/*
 * Holds a table with one codec per FieldKind, which copies, remaps, writes and reads a field
 * through an untyped pointer. CodecOf picks the entry, and its functions cast the pointer
 * unchecked, so the element must really be of that kind. fromJson stores plain values at once but
 * hands object paths to FieldFileContext::Pend, because the objects may not exist yet. fromPlain
 * looks objects up immediately and relies on the caller having checked the value's shape. The
 * number helpers at the top serve both routes and keep out what an int or a float cannot hold.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace rr {

using json = nlohmann::json;
using namespace std::string_view_literals;

// The unsigned case has to come first, because is_number_integer is also true for unsigned values:
// 18446744073709551615 read as int64_t would become -1 and pass the range check. `out` is written
// only on success.
bool ReadJsonInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const int64_t x = v.get<int64_t>();
        if (x < INT_MIN || x > INT_MAX) return false;
        out = static_cast<int>(x);
        return true;
    }
    if (v.is_number_float()) {  // 3.0 is an integer written by a tool; 3.5 is not
        const double d = v.get<double>();
        // NaN fails the floor comparison because it is unequal to itself, and infinity fails the
        // range test. Both tests must come before the cast, as converting an out-of-range double
        // to int is undefined.
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

namespace {

// A number the game can hold: 1e39 fits in a double but is infinity as a float.
bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

}  // namespace

// Elements are stored as they are read, so a bad third number leaves the first two already changed
// in `out`. The codecs below read into a local and assign it only on success, which keeps the
// field whole.
bool ReadJsonFloats(const json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!ReadFloat(v[i], out[i])) return false;
    return true;
}

// The dump shows 0.1 and not 0.10000000149011612, and loading it gives the identical float.
json JsonNumber(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // to_chars gives the shortest digits that identify the float, so 0.1f becomes "0.1" and strtod
    // returns the double 0.1. It writes no terminator, so one byte of the buffer is held back for
    // the one strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

namespace {

// Writes `v` compactly as dump() would, stopping once `out` passes `limit`: a message never
// walks a whole large value, and depth is bounded by the limit.
void ShowInto(const json& v, std::string& out, size_t limit) {
    // The limit is tested on entry and before each element, so a list of a million numbers stops
    // soon after the text is long enough. Closing brackets may then be absent, which does not
    // matter because ShownJson cuts the text anyway.
    if (out.size() > limit) return;
    if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const json& e : v) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            ShowInto(e, out, limit);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            // The key is wrapped as a JSON string so that it gets quotes and escapes like any
            // other string, and it is shortened first so that a huge key is not escaped in full.
            ShowInto(json(it.key().substr(0, limit + 1)), out, limit);
            out += ':';
            ShowInto(it.value(), out, limit);
        }
        out += '}';
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Keeping limit + 1 bytes still pushes `out` past the limit, which is how ShownJson knows
        // that something was left out. A cut can split a UTF-8 character, and dump() would throw
        // on that without the replace handler.
        const json cut = s.size() > limit + 1 ? json(s.substr(0, limit + 1)) : json();
        out += (cut.is_null() ? v : cut).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string ShownJson(const json& v, size_t limit) {
    std::string s;
    ShowInto(v, s, limit);
    // With the default limit of 40, longer text keeps 37 characters plus the three dots. The
    // subtraction is unsigned, so `limit` must be at least 3.
    return s.size() > limit ? s.substr(0, limit - 3) + "..." : s;
}

namespace {

// Assigns through T's own operator=, so strings and references are copied as objects and not as
// raw bytes. Both addresses must hold a live T.
template <class T>
void Copy(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

json Floats(const float* v, size_t n) {
    json a = json::array();
    for (size_t i = 0; i < n; ++i) a.push_back(JsonNumber(v[i]));
    return a;
}

// Widens each float exactly, so a script reads 0.1f as 0.10000000149011612, where Floats gives the
// dump 0.1.
json PlainFloats(const float* v, size_t n) {
    json a = json::array();
    for (size_t i = 0; i < n; ++i) a.push_back(static_cast<double>(v[i]));
    return a;
}

// A plain list of numbers a script wrote, as floats the game can hold.
bool PlainFloatsInto(const json& v, float* out, size_t n, std::string& why) {
    // Room for the longest vector, so `n` may not exceed 4. The list's length and element types
    // are not checked here. All numbers are converted before `out` is touched, so a failure leaves
    // the field as it was.
    float x[4];
    for (size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>(v[i].get<double>());
        if (!std::isfinite(x[i])) return why = v[i].dump() + " is beyond a float's range", false;
    }
    std::copy(x, x + n, out);
    return true;
}

// ---- vectors: glm::vec2/3/4 --------------------------------------------------------------------

template <class V>
FieldCodec VectorCodec(FieldKind kind, const char* name, const char* fileForm, const char* scriptForm) {
    constexpr size_t n = V::length();
    // The entries follow the member order of FieldCodec. The lambdas capture nothing, which lets
    // them become plain function pointers; they can still use `n` because it is a compile-time
    // constant. The remap slot is null because a vector refers to no objects.
    return FieldCodec{
        kind, name, fileForm, scriptForm, PlainKind::Vector, n, false, &Copy<V>, nullptr,
        [](const void* p, const FieldInfo&) { return Floats(glm::value_ptr(*static_cast<const V*>(p)), n); },
        [](const json& v, void* p, const FieldInfo&, FieldFileContext&) {
            V x;
            if (!ReadJsonFloats(v, glm::value_ptr(x), n)) return false;
            *static_cast<V*>(p) = x;
            return true;
        },
        [](const void* p) { return PlainFloats(glm::value_ptr(*static_cast<const V*>(p)), n); },
        [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string& why) {
            V x;
            if (!PlainFloatsInto(v, glm::value_ptr(x), n, why)) return false;
            *static_cast<V*>(p) = x;
            return true;
        }};
}

// ---- references --------------------------------------------------------------------------------

json PathOf(const Object* o) {
    // The cast of a null pointer gives null, so an empty reference is written as null. Unlike
    // PlainPath, this does not look at destroying().
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->path();
    return nullptr;
}

// What a script reads: the path of the object referred to (a component's own object), or null
// once it is gone or going.
json PlainPath(const Object* target) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
    if (!go || go->destroying()) return nullptr;
    return go->path();
}

// Runs on the copy, which still points at the original's target. A target inside the cloned tree
// is in the map and is swapped for its clone; one outside it is not found, so the copy goes on
// sharing it with the original.
void RemapRef(RefBase& r, const CloneMap& map) {
    auto it = map.find(r.object());
    if (it != map.end()) r.reset(it->second);
}

json ComponentRefJson(const void* p, const FieldInfo& f) {
    auto* c = dynamic_cast<const Component*>(static_cast<const RefBase*>(p)->object());
    if (!c || !c->gameObject()) return nullptr;
    const GameObject* go = c->gameObject();
    // A bare path is enough only when looking up the wanted type on that object gives back this
    // very component. Otherwise the component's own type name is written beside the path, and
    // ComponentRefFromJson then asks for that type.
    const TypeInfo* want = f.refType ? f.refType() : nullptr;
    if (want && go->GetComponent(*want) == c) return go->path();
    return json{{"path", go->path()}, {"type", c->typeInfo().name}};
}

bool ComponentRefFromJson(const json& v, void* p, const FieldInfo& f, FieldFileContext& cx) {
    static_cast<RefBase*>(p)->reset();
    if (v.is_null()) return true;
    const TypeInfo* want = f.refType ? f.refType() : nullptr;
    if (v.is_string()) {
        // get_ref passes the string inside the JSON document itself. A temporary copy would be
        // gone before the pended reference is filled.
        cx.Pend(RefSlot::Component, v.get_ref<const std::string&>(), want);
        return true;
    }
    auto path = v.is_object() ? v.find("path") : v.end();
    if (!v.is_object() || path == v.end() || !path->is_string()) return false;
    // An unknown key is reported, but reading goes on, so the reference is still pended if the
    // rest is good.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "path" && it.key() != "type") cx.Fail("unknown key \"" + it.key() + "\"");
    if (auto t = v.find("type"); t != v.end()) {
        const TypeInfo* exact = t->is_string() ? cx.TypeNamed(t->get<std::string>()) : nullptr;
        if (!exact) return cx.Fail("unknown component type " + ShownJson(*t)), true;
        // The written type may narrow the field's type but not leave it: it has to be the wanted
        // type or derive from it. From here on the narrower type is the one looked for.
        if (want && !exact->IsA(want)) return cx.Fail(exact->name + " is not a " + want->name), true;
        want = exact;
    }
    cx.Pend(RefSlot::Component, path->get_ref<const std::string&>(), want);
    return true;
}

// Serves object and component references alike. Except for null, which clears it, the reference
// changes only after the lookup has succeeded, so a path that finds nothing leaves the old target
// in place.
bool RefFromPlain(const json& v, void* p, const FieldInfo& f, const ObjectFinder& find, std::string& why) {
    auto* ref = static_cast<RefBase*>(p);
    if (v.is_null()) return ref->reset(), true;
    GameObject* found = find(v.get<std::string>(), why);
    if (!found) return false;
    if (f.kind == FieldKind::ObjectRef) return ref->reset(found), true;
    // A field without a refType gives no type to look for, so the write ends in the "has no
    // component" message.
    const TypeInfo* want = f.refType ? f.refType() : nullptr;
    Component* target = want ? found->GetComponent(*want) : nullptr;
    if (!target) return why = found->path() + " has no " + (want ? want->name : std::string("component")), false;
    ref->reset(target);
    return true;
}

// ---- control bindings ----------------------------------------------------------------------------

json BindingJson(const void* p, const FieldInfo&) {
    const auto& b = *static_cast<const ControlBinding*>(p);
    json j = {{"target", b.target.get() ? json(b.target->path()) : json(nullptr)},
              {"component", b.type ? json(b.type->name) : json(nullptr)},
              {"method", b.method.str()}};
    // The "arg" key is left out when there is no argument, and BindingFromJson reads a missing key
    // the same way.
    switch (b.arg.kind()) {
        case ArgKind::None: break;
        case ArgKind::Int: j["arg"] = b.arg.AsInt(); break;
        case ArgKind::Float: j["arg"] = JsonNumber(b.arg.AsFloat()); break;
        case ArgKind::Bool: j["arg"] = b.arg.AsBool(); break;
        case ArgKind::String: j["arg"] = b.arg.AsString(); break;
        // The path is wrapped in an object so that reading can tell it from a string argument that
        // merely looks like a path.
        case ArgKind::Object: j["arg"] = {{"object", b.arg.AsObject() ? json(b.arg.AsObject()->path()) : json(nullptr)}}; break;
    }
    return j;
}

// Checks run from target to component to method to argument, because the method is looked up on
// the component type and the argument is tested against the method. References are pended only
// after the checks they depend on, so a binding that fails one leaves nothing to be filled later.
bool BindingFromJson(const json& v, void* p, const FieldInfo&, FieldFileContext& cx) {
    auto* b = static_cast<ControlBinding*>(p);
    *b = ControlBinding{};
    if (!v.is_object()) return false;
    const json *target = nullptr, *component = nullptr, *method = nullptr, *arg = nullptr;
    // One pass over the keys both collects the known ones and reports the unknown ones; an unknown
    // key does not stop the reading.
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        if (k == "target"sv) target = &*it;
        else if (k == "component"sv) component = &*it;
        else if (k == "method"sv) method = &*it;
        else if (k == "arg"sv) arg = &*it;
        else cx.Fail("unknown key \"" + k + "\"");
    }
    // Returns true because the message has already been given; false would make the caller add one
    // about the shape.
    auto fail = [&](const std::string& what) { return cx.Fail(what), true; };
    if (!target || !target->is_string()) return fail("\"target\" must be an object path");
    if (!component || !component->is_string()) return fail("\"component\" must be a component type name");
    if (!method || !method->is_string()) return fail("\"method\" must be a method name");
    const std::string& typeName = component->get_ref<const std::string&>();
    const TypeInfo* type = cx.TypeNamed(typeName);
    if (!type) return fail("unknown component type \"" + typeName + "\"");
    const std::string& methodName = method->get_ref<const std::string&>();
    const MethodInfo* m = type->FindMethod(Name(methodName));
    if (!m) return fail("no method \"" + methodName + "\" on " + typeName);
    b->type = type;
    b->method = m->id;
    // A missing or null argument is accepted whatever the method takes, and b->arg then stays as
    // the fresh binding has it.
    if (arg && !arg->is_null()) {
        Value a;
        const json* objectPath = nullptr;
        int asInt = 0;
        float asFloat = 0;
        // The JSON type picks the kind: 3 becomes an Int and 3.0 a Float. 5000000000 is an integer
        // too large for an int, so it falls through to Float. A number beyond a float's range
        // matches no branch and ends in the error below.
        if (arg->is_boolean()) a = Value(arg->get<bool>());
        else if (arg->is_number_integer() && ReadJsonInt(*arg, asInt)) a = Value(asInt);
        else if (arg->is_number() && ReadFloat(*arg, asFloat)) a = Value(asFloat);
        else if (arg->is_string()) a = Value(arg->get<std::string>());
        else if (auto o = arg->is_object() && arg->size() == 1 ? arg->find("object") : arg->end();
                 o != arg->end() && o->is_string()) {
            objectPath = &*o;
            // The null object pointer gives the argument its kind for the ConvertsTo check; the
            // object itself arrives through the BindingArg reference pended below.
            a = Value(static_cast<GameObject*>(nullptr));
        } else {
            return fail("\"arg\" must be a number, true/false, a string or {\"object\": PATH}, got " + ShownJson(*arg));
        }
        // Tested before ConvertsTo so that the message says the method takes no argument, not that
        // the kinds differ.
        if (m->arg == ArgKind::None) return fail("method \"" + methodName + "\" on " + typeName + " takes no argument");
        if (!a.ConvertsTo(m->arg))
            return fail("method \"" + methodName + "\" on " + typeName + " takes " + ArgKindName(m->arg) + ", not " +
                        ArgKindName(a.kind()) + " " + ShownJson(*arg));
        b->arg = std::move(a);
        if (objectPath) cx.Pend(RefSlot::BindingArg, objectPath->get_ref<const std::string&>(), nullptr);
    }
    cx.Pend(RefSlot::BindingTarget, target->get_ref<const std::string&>(), type);
    return true;
}

// Fills the fromPlain slot for bindings and refuses every value. It goes with PlainKind::None and
// a toPlain that gives null, so scripts can neither read nor write a binding.
bool NotFromPlain(const json&, void*, const FieldInfo&, const ObjectFinder&, std::string& why) {
    return why = "a control binding cannot be written by a script", false;
}

}  // namespace

// Built on first use: components describe themselves while the program starts, in any order.
const FieldCodec& CodecOf(FieldKind k) {
    // CodecOf uses the kind's number as the index, so the entries must stand in the order of
    // FieldKind: Bool is 0, Quat is 7 and Binding is 10. A kind added in the middle of the enum
    // needs its entry at the same place here.
    static const FieldCodec kCodecs[] = {
    {FieldKind::Bool, "bool", "true or false", "true or false", PlainKind::Bool, 0, false, &Copy<bool>, nullptr,
     [](const void* p, const FieldInfo&) { return json(*static_cast<const bool*>(p)); },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext&) {
         // Values from a file are checked here, while the script route below calls get<bool>()
         // straight away and would throw on another type, so its caller must have checked the
         // plain kind.
         if (!v.is_boolean()) return false;
         *static_cast<bool*>(p) = v.get<bool>();
         return true;
     },
     [](const void* p) { return json(*static_cast<const bool*>(p)); },
     [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string&) {
         *static_cast<bool*>(p) = v.get<bool>();
         return true;
     }},
    {FieldKind::Int, "int", "an integer", "an integer", PlainKind::Int, 0, false, &Copy<int>, nullptr,
     [](const void* p, const FieldInfo&) { return json(*static_cast<const int*>(p)); },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext&) { return ReadJsonInt(v, *static_cast<int*>(p)); },
     [](const void* p) { return json(*static_cast<const int*>(p)); },
     [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string& why) {
         // ReadJsonInt leaves the field alone when it fails, so a number such as 3000000000 gives
         // the message and the old value stays.
         if (!ReadJsonInt(v, *static_cast<int*>(p))) return why = v.dump() + " is beyond an integer's range", false;
         return true;
     }},
    {FieldKind::Float, "float", "a number", "a number", PlainKind::Float, 0, false, &Copy<float>, nullptr,
     [](const void* p, const FieldInfo&) { return JsonNumber(*static_cast<const float*>(p)); },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext&) { return ReadFloat(v, *static_cast<float*>(p)); },
     [](const void* p) { return json(static_cast<double>(*static_cast<const float*>(p))); },
     [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string& why) {
         // Wraps the single number in a list of one to reuse the range check and its message.
         return PlainFloatsInto(json::array({v}), static_cast<float*>(p), 1, why);
     }},
    {FieldKind::String, "string", "a string", "\"text\"", PlainKind::Text, 0, false, &Copy<std::string>, nullptr,
     [](const void* p, const FieldInfo&) { return json(*static_cast<const std::string*>(p)); },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext&) {
         if (!v.is_string()) return false;
         *static_cast<std::string*>(p) = v.get_ref<const std::string&>();
         return true;
     },
     [](const void* p) { return json(*static_cast<const std::string*>(p)); },
     [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string&) {
         *static_cast<std::string*>(p) = v.get<std::string>();
         return true;
     }},
    VectorCodec<glm::vec2>(FieldKind::Vec2, "vec2", "[x, y]", "a vector of 2 (x,y)"),
    VectorCodec<glm::vec3>(FieldKind::Vec3, "vec3", "[x, y, z]", "a vector of 3 (x,y,z)"),
    VectorCodec<glm::vec4>(FieldKind::Vec4, "vec4", "[x, y, z, w]", "a vector of 4 (x,y,z,w)"),
    {FieldKind::Quat, "rotation", "Euler degrees [x, y, z]", "a vector of 3 (x,y,z) in Euler degrees", PlainKind::Vector, 3,
     false, &Copy<glm::quat>, nullptr,
     [](const void* p, const FieldInfo&) {
         // The angles may differ from those that were loaded, though the rotation is the same:
         // EulerDegrees keeps y between -90 and 90, so [0, 100, 0] is written back as [180, 80,
         // 180].
         const glm::vec3 e = EulerDegrees(*static_cast<const glm::quat*>(p));
         return Floats(&e.x, 3);
     },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext&) {
         glm::vec3 e;
         if (!ReadJsonFloats(v, &e.x, 3)) return false;
         *static_cast<glm::quat*>(p) = FromEulerDegrees(e);
         return true;
     },
     [](const void* p) {
         const glm::vec3 e = EulerDegrees(*static_cast<const glm::quat*>(p));
         return PlainFloats(&e.x, 3);
     },
     [](const json& v, void* p, const FieldInfo&, const ObjectFinder&, std::string& why) {
         glm::vec3 e;
         if (!PlainFloatsInto(v, &e.x, 3, why)) return false;
         *static_cast<glm::quat*>(p) = FromEulerDegrees(e);
         return true;
     }},
    {FieldKind::ObjectRef, "object reference", "an object path or null", "an object path or null", PlainKind::Text, 0, true,
     &Copy<RefBase>, [](void* p, const CloneMap& map) { RemapRef(*static_cast<RefBase*>(p), map); },
     [](const void* p, const FieldInfo&) { return PathOf(static_cast<const RefBase*>(p)->object()); },
     [](const json& v, void* p, const FieldInfo&, FieldFileContext& cx) {
         // Clears the old target before anything else, so null and a value of the wrong shape both
         // leave the reference empty. A path is only pended here, with no component type to look
         // for.
         static_cast<RefBase*>(p)->reset();
         if (v.is_string()) cx.Pend(RefSlot::Object, v.get_ref<const std::string&>(), nullptr);
         return v.is_string() || v.is_null();
     },
     [](const void* p) { return PlainPath(static_cast<const RefBase*>(p)->object()); }, &RefFromPlain},
    {FieldKind::ComponentRef, "component reference", "an object path, {\"path\", \"type\"} or null", "an object path or null",
     PlainKind::Text, 0, true, &Copy<RefBase>,
     [](void* p, const CloneMap& map) { RemapRef(*static_cast<RefBase*>(p), map); }, &ComponentRefJson,
     &ComponentRefFromJson, [](const void* p) { return PlainPath(static_cast<const RefBase*>(p)->object()); },
     &RefFromPlain},
    // A binding's argument object is not remapped by cloning: only its target is.
    {FieldKind::Binding, "control binding", "{\"target\", \"component\", \"method\", \"arg\"}", "nothing a scenario can write",
     PlainKind::None, 0, true, &Copy<ControlBinding>,
     [](void* p, const CloneMap& map) { RemapRef(static_cast<ControlBinding*>(p)->target, map); }, &BindingJson,
     &BindingFromJson, [](const void*) { return json(); }, &NotFromPlain},
    };
    // The index is not range-checked, so `k` must be one of the enum's own values.
    return kCodecs[static_cast<size_t>(k)];
}

}  // namespace rr
