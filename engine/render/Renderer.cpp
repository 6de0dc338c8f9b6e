/*
 * Keeps the shared list of live renderers up to date as components are enabled and disabled, and
 * exposes their common fields.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace rr {

void Renderer::Describe(Reflect<Renderer>& r) {
    r.field("material", &Renderer::material)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows)
        .field("color", &Renderer::color)
        .method("SetMaterial", &Renderer::SetMaterialByObject);
}
RR_REGISTER(Renderer)

void Renderer::SetMaterialByObject(GameObject* o) { material = o ? o->GetComponent<Material>() : nullptr; }

int Renderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Renderer::OnEnable() {
    // All bits set means no change count has been seen yet, so each enable starts the movement
    // record afresh.
    seenChanges_ = ~uint64_t(0);
    moved_ = false;
    live().Add(this, liveSlot_);
}

void Renderer::OnDisable() { live().Remove(liveSlot_); }

LiveSet<Renderer>& Renderer::live() {
    static LiveSet<Renderer> set;
    return set;
}

}  // namespace rr
