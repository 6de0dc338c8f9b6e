/*
 * Switches a pair of lamps by zone: both trigger callbacks go to Switch, which picks the light
 * group by the zone's tag, finds that group anew and hands it to SetLamps. Staying in a zone
 * repeats the whole path with the same result.
 */
#include "game/controls/checkrotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr int kLampsPerGroup = 2;

// The light on each of the group's first two children.
void SetLamps(GameObject* group, bool on) {
    // Lamps are switched in child order and the loop ends at the first child without a light, so a
    // missing second lamp still leaves the first one switched.
    for (int i = 0; i < kLampsPerGroup; ++i) {
        GameObject* child = group->GetChild(i);
        Light* lamp = child ? child->GetComponent<Light>() : nullptr;
        if (!lamp) {
            Log::Debug("checkrotation: " + group->path() + " has no light on child " + std::to_string(i));
            return;
        }
        lamp->SetEnabled(on);
    }
}

}  // namespace

void checkrotation::OnTriggerStay(Collider* other) { Switch(other, true); }

void checkrotation::OnTriggerExit(Collider* other) { Switch(other, false); }

void checkrotation::Switch(const Collider* other, bool on) {
    if (!other) return;
    const GameObject* zone = other->gameObject();
    // Selects which of the two fields receives the lookup's result, so both kinds of zone share
    // the code below; other tags return before it is dereferenced.
    Ref<GameObject>* group = nullptr;
    std::string_view groupTag;
    if (zone->CompareTag(tags::cameratrigger)) {
        group = &getheadlight;
        groupTag = tags::HL;
    } else if (zone->CompareTag(tags::cameratrigger1)) {
        group = &getbacklight;
        groupTag = tags::Bl;
    } else {
        return;
    }
    *group = GameObject::FindWithTag(groupTag);
    // The lookup has just overwritten the stored reference, so a group found earlier is not
    // switched in place of a missing one.
    if (GameObject* lights = group->get()) SetLamps(lights, on);
    else Log::Debug("checkrotation: no object tagged " + std::string(groupTag));
}

void checkrotation::Describe(Reflect<checkrotation>& r) {
    r.field("getheadlight", &checkrotation::getheadlight).field("getbacklight", &checkrotation::getbacklight);
}

RR_REGISTER(checkrotation)

}  // namespace rr::game
