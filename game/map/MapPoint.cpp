/*
 * Start makes the pointer from the template and aims it; the enable and disable hooks then act on
 * that same copy.
 */
#include "game/map/MapPoint.h"

#include "engine/core/GameObject.h"
#include "game/map/MidPoint.h"

namespace rr::game {

void MapPoint::Start() {
    if (!MapPointMidPoint) return;
    GameObject* copy = GameObject::Instantiate(MapPointMidPoint.get());
    MapPointMidPointInstance = copy;
    if (auto* pointer = copy->GetComponent<MidPoint>()) {
        // MidPoint looks up the target's icon only in its own Start, so this must be set before
        // that runs; a missing Player is looked up again in its Update.
        pointer->MapPoint = gameObject();
        pointer->Player = GameObject::FindWithTag("Player");
    }
    // The template may wait hidden; the copy belongs to a target that is showing now.
    copy->SetActive(true);
}

void MapPoint::OnEnable() {
    // Empty until Start has made the copy, and for good without a template.
    if (MapPointMidPointInstance) MapPointMidPointInstance->SetActive(true);
}

void MapPoint::OnDisable() {
    if (MapPointMidPointInstance) MapPointMidPointInstance->SetActive(false);
}

void MapPoint::Describe(Reflect<MapPoint>& r) {
    r.field("MapPointMidPoint", &MapPoint::MapPointMidPoint)
        .field("MapPointMidPointInstance", &MapPoint::MapPointMidPointInstance);
}
RR_REGISTER(MapPoint)

}  // namespace rr::game
