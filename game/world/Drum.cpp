/*
 * Handles a player vehicle's entry in three steps: show the first child, disable the mesh
 * renderer, then schedule the removal of DestroyThings. A missing part ends the sequence at that
 * step.
 */
#include "game/world/Drum.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kClearAfter = 2.0f;  // long enough for the burst to be seen

}  // namespace

void Drum::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Player)) return;
    GameObject* burst = Need(gameObject()->GetChild(0), *this, "the burst (first child)");
    if (!burst) return;
    burst->SetActive(true);
    MeshRenderer* mesh = Need(GetComponent<MeshRenderer>(), *this, "the mesh renderer");
    if (!mesh) return;
    // Only the renderer goes off; deactivating the whole object would hide the burst as well,
    // since it is a child.
    mesh->SetEnabled(false);
    if (GameObject* remains = Need(DestroyThings, *this, "DestroyThings")) GameObject::Destroy(remains, kClearAfter);
}

void Drum::Describe(Reflect<Drum>& r) { r.field("DestroyThings", &Drum::DestroyThings); }

RR_REGISTER(Drum)

}  // namespace rr::game
