/*
 * Moves its object by setting the position directly each frame once IsMove is true.
 */
#include "game/world/MoveScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {
namespace {

constexpr float kMetresPerSecond = 3.0f;

}  // namespace

void MoveScript::Update() {
    if (!IsMove) return;
    Transform& t = transform();
    // A 0.02 s frame moves it 0.06 m; forward is read each frame, so turning the object bends its
    // path.
    t.SetPosition(t.position() + t.forward() * (kMetresPerSecond * Time::Get().deltaTime));
}

void MoveScript::Describe(Reflect<MoveScript>& r) {
    r.field("IsMove", &MoveScript::IsMove).method("Move", &MoveScript::Move);
}

RR_REGISTER(MoveScript)

}  // namespace rr::game
