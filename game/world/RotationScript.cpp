/*
 * Turns each listed wheel every frame; the list is filled through reflection.
 */
#include "game/world/RotationScript.h"

#include "engine/core/GameObject.h"

namespace rr::game {
namespace {

constexpr float kDegreesPerFrame = 200.0f;

}  // namespace

void RotationScript::Update() {
    // Entries whose reference resolves to null are skipped, so gaps are harmless.
    for (const Ref<GameObject>& w : Wheels)
        if (GameObject* wheel = w.get()) wheel->transform().Rotate({kDegreesPerFrame, 0, 0});
}

void RotationScript::Describe(Reflect<RotationScript>& r) { r.field("Wheels", &RotationScript::Wheels); }

RR_REGISTER(RotationScript)

}  // namespace rr::game
