/*
 * Turns the path text of pending references into pointers stored in component fields. Resolve
 * takes one reference, drops it if a later override holds the field, has Find walk the path to an
 * object, then writes the slot by kind. Find picks the starting object and Below steps down one
 * name at a time through ChildNamed. Two lookup tables are filled on first use and kept, so the
 * built tree must not gain, lose or rename objects between calls.
 */
#include "engine/scene/SceneResolve.h"

#include "engine/core/GameObject.h"

namespace rr {

using namespace std::string_view_literals;

void SceneResolver::FieldError(const PendingRef& r, const std::string& what) {
    // -1 marks a field that is not an array, so the label gets an index just for array fields.
    const long shown = r.field->array ? static_cast<long>(r.index) : -1;
    errors_.Add(files_[r.file].label + ": " + r.comp->gameObject()->path() + ": " +
                SceneLoadErrors::FieldLabel(r.comp, *r.field, shown) + ": " + what);
}

GameObject* SceneResolver::ChildNamed(const GameObject* parent, std::string_view name) {
    const auto& kids = parent->children();
    if (kids.size() <= 16) {
        for (GameObject* c : kids)
            if (c->name() == name) return c;
        return nullptr;
    }
    // Long child lists get a name table per parent, built once. Its string_view keys own no text,
    // so the names must outlive it.
    auto [it, fresh] = childIndex_.try_emplace(parent);
    if (fresh)
        for (GameObject* c : kids) it->second.try_emplace(c->name(), c);  // the first of a name wins
    auto c = it->second.find(name);
    return c == it->second.end() ? nullptr : c->second;
}

GameObject* SceneResolver::Below(GameObject* o, std::string_view path) {
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        // Takes the first child of each name without backtracking: for "A/B" with two children
        // "A", a "B" under the second is not found.
        o = ChildNamed(o, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

GameObject* SceneResolver::Find(const PendingRef& r, bool& badPrefixReported) {
    std::string_view p = *r.path;
    if (p == "."sv || p.starts_with("./"sv)) {
        if (r.base < 0) {
            // Nothing is reported here. The flag tells Resolve which message to give.
            badPrefixReported = true;
            return nullptr;
        }
        GameObject* b = builder_.objects()[static_cast<size_t>(r.base)];
        return p == "."sv ? b : Below(b, p.substr(2));
    }
    if (rootsByName_.empty())
        for (GameObject* root : builder_.roots()) rootsByName_[root->name()].push_back(root);
    const size_t slash = p.find('/');
    auto named = rootsByName_.find(p.substr(0, slash));
    if (named == rootsByName_.end()) return nullptr;
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    // Roots sharing a name are tried in order. For "Car/Wheel", a first "Car" without a "Wheel" is
    // passed over for the next one.
    for (GameObject* root : named->second)
        if (GameObject* o = Below(root, rest)) return o;
    return nullptr;
}

void SceneResolver::Resolve(size_t i) {
    const PendingRef& r = builder_.refs()[i];
    if (const auto& overridden = builder_.overridden(); !overridden.empty()) {
        auto it = overridden.find({r.comp, r.field});
        // With an override at serial 7, a reference of serial 4 is dropped and one of serial 7 or
        // later goes on. The key has no index, so this covers all elements of an array field.
        if (it != overridden.end() && r.serial < it->second) return;  // an override replaced it
    }
    bool outsidePrefab = false;
    GameObject* o = Find(r, outsidePrefab);
    if (!o) {
        FieldError(r, outsidePrefab ? "\"" + *r.path + "\": paths starting with \"./\" work only inside a prefab"
                                 : "\"" + *r.path + "\" resolves to nothing");
        return;
    }
    // The slot is untyped from here on, so r.kind must match what the field really holds.
    void* p = r.field->at(r.comp, r.index);
    switch (r.kind) {
        case RefSlot::Object: static_cast<RefBase*>(p)->reset(o); break;
        case RefSlot::Component: {
            Component* c = r.type ? o->GetComponent(*r.type) : nullptr;
            if (!c) FieldError(r, "\"" + *r.path + "\" has no " + (r.type ? r.type->name : "?") + " component");
            else static_cast<RefBase*>(p)->reset(c);
            break;
        }
        case RefSlot::BindingTarget: {
            auto* b = static_cast<ControlBinding*>(p);
            // The target is stored before the component check, so it stays set even when the error
            // is reported. A Component slot is left untouched in that case.
            b->target = o;
            if (!o->GetComponent(*r.type))
                FieldError(r, "target \"" + *r.path + "\" has no " + r.type->name + " component");
            break;
        }
        case RefSlot::BindingArg: static_cast<ControlBinding*>(p)->arg = Value(o); break;
    }
}

}  // namespace rr
