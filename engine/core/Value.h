#pragma once
// The one argument a named message, a scheduled call or a control binding may carry.
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace rr {

class GameObject;

/// What kind of argument a reachable method takes.
enum class ArgKind { None, Int, Float, Bool, String, Object };

/// None, an int, a float, a bool, a string or an object reference.
struct Value {
    std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double f) : v(static_cast<float>(f)) {}
    Value(bool b) : v(b) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(GameObject* o);

    ArgKind kind() const;
    /// True when this value can be passed to a method taking `k` (numbers convert to each other).
    bool ConvertsTo(ArgKind k) const;
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    GameObject* AsObject() const;
    /// Short text for logs and dumps.
    std::string Describe() const;
};

const char* ArgKindName(ArgKind k);

}  // namespace rr
