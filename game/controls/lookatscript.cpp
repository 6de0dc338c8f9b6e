#include "game/controls/lookatscript.h"

#include "engine/core/GameObject.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void lookatscript::Start() { playercar = GameObject::FindWithTag(std::string(tags::Player)); }

void lookatscript::Update() {
    // The drive keeps one of its vehicles and removes the rest after the first frame: look again
    // when the one found first is gone.
    if (!playercar) playercar = GameObject::FindWithTag(std::string(tags::Player));
    if (GameObject* car = playercar.get()) transform().LookAt(car->transform().position());
}

void lookatscript::Describe(Reflect<lookatscript>& r) { r.field("playercar", &lookatscript::playercar); }
RR_REGISTER(lookatscript)

}  // namespace rr::game
