#pragma once
// An object found by its tag and held by a weak handle, for code that needs it every step (the
// nitro gauge, the chase camera's car): it searches the scene again only when the held object
// is gone or inactive and the scene has changed since the last search, so a frame costs no walk
// of the scene even while the object is missing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace rr {

class TagLookup {
public:
    /// The first active object tagged `tag` (as FindWithTag), the held one while it stays active.
    GameObject* Get(std::string_view tag);
    /// Forgets the held object, so the next Get searches.
    void Reset();

private:
    Ref<GameObject> held_;
    std::string tag_;
    uint64_t searchedAt_ = 0;
    bool searched_ = false;
};

}  // namespace rr
