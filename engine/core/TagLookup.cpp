/*
 * Get tries the held object first, then a remembered miss, and only then walks the scene.
 */
#include "engine/core/TagLookup.h"

namespace rr {

GameObject* TagLookup::Get(std::string_view tag) {
    GameObject* o = held_.get();
    if (o && o->activeInHierarchy() && !o->destroying() && tag_ == tag && o->CompareTag(tag)) return o;
    const uint64_t now = GameObject::sceneChanges();
    if (searched_ && searchedAt_ == now && tag_ == tag) return nullptr;  // nothing new to find
    tag_ = tag;
    searched_ = true;
    searchedAt_ = now;
    held_ = GameObject::FindWithTag(tag);
    return held_.get();
}

void TagLookup::Reset() {
    held_ = nullptr;
    // With searched_ false and nothing held, the old searchedAt_ and tag_ no longer count.
    searched_ = false;
}

}  // namespace rr
