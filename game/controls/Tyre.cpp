/*
 * Turns the referenced model by 72 degrees times the frame's time, so a 0.02 s frame adds 1.44
 * degrees; an empty reference is skipped.
 */
#include "game/controls/Tyre.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr::game {
namespace {

constexpr float kSpinDegrees = 90 * 0.8f;  // per second

}  // namespace

void Tyre::Update() {
    if (GameObject* t = Tire.get()) t->transform().Rotate({kSpinDegrees * Time::Get().deltaTime, 0, 0});
}

void Tyre::Describe(Reflect<Tyre>& r) { r.field("Tire", &Tyre::Tire); }

RR_REGISTER(Tyre)

}  // namespace rr::game
