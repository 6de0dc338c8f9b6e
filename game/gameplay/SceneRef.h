#pragma once
// A reference the scene must set: when it is empty the operation that needs it ends there,
// quietly, with one debug line naming the component, its object and the field.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rr::game {

/// True when `ref` points at something; otherwise a debug line and false.
inline bool Need(const RefBase& ref, const Component& owner, const char* field) {
    if (ref.object()) return true;
    Log::Debug(owner.typeInfo().name + " on " + owner.gameObject()->path() + ": " + field + " is not set");
    return false;
}

}  // namespace rr::game
