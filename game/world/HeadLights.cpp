/*
 * Looks the controller up afresh on each call, searching the tagged player and its children, so a
 * replaced vehicle is picked up and a missing player clears the field.
 */
#include "game/world/HeadLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void HeadLights::lightIsOn() {
    Log::Debug("HeadLights: lights on");
    GameObject* player = GameObject::FindWithTag(tags::Player);
    controller = player ? player->GetComponentInChildren<VehicleController>() : nullptr;
}

void HeadLights::Describe(Reflect<HeadLights>& r) { r.method("lightIsOn", &HeadLights::lightIsOn); }

RR_REGISTER(HeadLights)

}  // namespace rr::game
