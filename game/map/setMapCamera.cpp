/*
 * Each enabled vehicle overwrites the shared follower's target with itself, so the last one
 * enabled wins; disabling a vehicle leaves the target as it was.
 */
#include "game/map/setMapCamera.h"

#include "game/gameplay/SceneRef.h"
#include "game/map/RadarCameraFollow.h"

namespace rr::game {

void setMapCamera::OnEnable() {
    if (auto* follow = Need(mapCameraFollow, *this, "mapCameraFollow")) follow->target = gameObject();
}

void setMapCamera::Describe(Reflect<setMapCamera>& r) { r.field("mapCameraFollow", &setMapCamera::mapCameraFollow); }
RR_REGISTER(setMapCamera)

}  // namespace rr::game
