#pragma once
// A reference the scene must set: when it is empty the operation that needs it ends there,
// quietly, with one debug line naming the component, its object and what was missing. Every
// game component spells "a missing reference logs a line and stops" with these.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rr::game {

/// One debug line: "<Type> on <object>: <what>".
inline void Missing(const Component& owner, const std::string& what) {
    Log::Debug(owner.typeInfo().name + " on " + owner.gameObject()->path() + ": " + what);
}

/// What `ref` points at, or nullptr with a debug line saying `field` is not set.
template <class T>
T* Need(const Ref<T>& ref, const Component& owner, const char* field) {
    T* o = ref.get();
    if (!o) Missing(owner, std::string(field) + " is not set");
    return o;
}

/// `found` (an object looked up in the scene: a child, a component), or nullptr with a debug
/// line saying `what` is missing.
template <class T>
T* Need(T* found, const Component& owner, const char* what) {
    if (!found) Missing(owner, std::string(what) + " is missing");
    return found;
}

/// Entry `i` of a list of scene objects, or nullptr (with a debug line) when the list is too
/// short or the entry is empty.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, int i, const Component& owner, const char* field) {
    T* o = i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
    if (!o) Missing(owner, std::string(field) + "[" + std::to_string(i) + "] is not set");
    return o;
}

/// Shows or hides a referenced object; false when the scene left it empty.
inline bool Show(const Ref<GameObject>& ref, bool on, const Component& owner, const char* field) {
    GameObject* o = Need(ref, owner, field);
    if (o) o->SetActive(on);
    return o != nullptr;
}

/// Shows or hides list entry `i`; false when there is no such entry.
inline bool ShowEntry(const std::vector<Ref<GameObject>>& list, int i, bool on, const Component& owner,
                      const char* field) {
    GameObject* o = Entry(list, i, owner, field);
    if (o) o->SetActive(on);
    return o != nullptr;
}

}  // namespace rr::game
