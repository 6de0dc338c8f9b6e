/*
 * Reads and converts the variant that carries one argument. kind() names the alternative held,
 * ConvertsTo tells whether a method may take it, and the As getters return 0, false, an empty
 * string or null when the held type does not fit.
 */
#include "engine/core/Value.h"

#include "engine/core/GameObject.h"

namespace rr {

Value::Value(GameObject* o) : v(Ref<GameObject>(o)) {}

ArgKind Value::kind() const {
    // The case numbers follow the order of the variant's alternatives in the header, so the two
    // must change together; index 0, the empty state, falls to None.
    switch (v.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::String;
        case 5: return ArgKind::Object;
        default: return ArgKind::None;
    }
}

bool Value::ConvertsTo(ArgKind k) const {
    ArgKind mine = kind();
    if (mine == k) return true;
    auto numeric = [](ArgKind a) { return a == ArgKind::Int || a == ArgKind::Float || a == ArgKind::Bool; };
    // Strings, objects and None match only their own kind.
    return numeric(mine) && numeric(k);
}

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    return 0.f;
}

// The float test catches what AsInt cuts off: 0.5 becomes 0 there but still counts as true.
bool Value::AsBool() const { return AsInt() != 0 || AsFloat() != 0.f; }

std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

GameObject* Value::AsObject() const {
    // The handle is weak, so this is null once the object is gone.
    if (auto* r = std::get_if<Ref<GameObject>>(&v)) return r->get();
    return nullptr;
}

std::string Value::Describe() const {
    switch (kind()) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return std::to_string(AsInt());
        case ArgKind::Float: return std::to_string(AsFloat());
        case ArgKind::Bool: return AsBool() ? "true" : "false";
        case ArgKind::String: return "\"" + AsString() + "\"";
        case ArgKind::Object: {
            GameObject* o = AsObject();
            return o ? o->name() : std::string("null");
        }
    }
    return "?";
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

}  // namespace rr
