/*
 * Holds the by-name table of component types and runs the calls bound to UI controls. Types enter
 * through Registry::Add when their description is first built, and bindings then reach methods
 * through those descriptions.
 */
#include "engine/core/Reflect.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

// Created on first use, because types register during static initialisation. The transparent
// comparison lets Find search by string_view without building a string.
std::map<std::string, TypeInfo*, std::less<>>& types() {
    static std::map<std::string, TypeInfo*, std::less<>> t;
    return t;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->parent)
        if (t == other) return true;
    // Every component is a Component, whether or not its Describe names a base.
    return other && other->name == "Component";
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : types()) out.push_back(t);
    return out;
}

void Registry::Add(TypeInfo* t) {
    // On a repeated name the first type stays in the table.
    auto [it, fresh] = types().emplace(t->name, t);
    if (!fresh) Log::Error("component type " + t->name + " is registered twice");
}

void InvokeBindings(const Bindings& bindings, const Value& dynamicArg) {
    // Copy: a call may change the control that owns the list.
    Bindings calls = bindings;
    for (const ControlBinding& b : calls) {
        GameObject* target = b.target.get();
        if (!target || !b.type) continue;
        Component* c = target->GetComponent(*b.type);
        if (!c) continue;
        // Looked up on the component's actual type, which may derive from b.type and replace the
        // method.
        const MethodInfo* m = c->typeInfo().FindMethod(b.method);
        if (!m) {
            Log::Error("binding: " + c->typeInfo().name + " has no method " + b.method.str());
            continue;
        }
        // A constant of 5 is passed as 5 whatever the control's value is; without a constant,
        // dynamicArg goes through.
        m->call(c, b.arg.kind() == ArgKind::None ? dynamicArg : b.arg);
    }
}

}  // namespace rr
