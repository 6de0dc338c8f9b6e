/*
 * Each frame refreshes the reset spot by tag and hands the car AI its target; ResetPos, also
 * reachable by name, later uses the spot stored there. Without a spot the target is not renewed.
 */
#include "game/world/PoliceFollowScript.h"

#include "engine/ai/CarAI.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void PoliceFollowScript::Update() {
    GameObject* reset = resetLookup_.Get(tags::PoliceResetPoint);
    if (!reset) return;  // no reset spot on the map: no chase this frame
    // Stored before the other references are checked, so ResetPos has the current spot even when
    // the AI or the player is not set.
    PoliceCarResetPoint = reset;
    CarAI* ai = Need(CarAiScript, *this, "CarAiScript");
    GameObject* player = ai ? Need(jeep, *this, "jeep") : nullptr;
    if (!player) return;
    ai->SetTarget(player->GetChild(0));
}

void PoliceFollowScript::ResetPos() {
    GameObject* car = Need(PoliceCar, *this, "PoliceCar");
    // Asked for only once the car is found, so a non-null spot means both exist.
    GameObject* spot = car ? Need(PoliceCarResetPoint, *this, "PoliceCarResetPoint") : nullptr;
    if (spot) car->transform().SetPosition(spot->transform().position());
}

void PoliceFollowScript::Describe(Reflect<PoliceFollowScript>& r) {
    r.field("jeep", &PoliceFollowScript::jeep)
        .field("CarAiScript", &PoliceFollowScript::CarAiScript)
        .field("PoliceCar", &PoliceFollowScript::PoliceCar)
        .field("PoliceCarResetPoint", &PoliceFollowScript::PoliceCarResetPoint)
        .method("ResetPos", &PoliceFollowScript::ResetPos);
}

RR_REGISTER(PoliceFollowScript)

}  // namespace rr::game
