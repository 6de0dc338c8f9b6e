/*
 * Looks the camera up by tag at each press and keeps no reference to it, so whichever object
 * carries the tag then is widened; without a Camera there, only a debug line is written.
 */
#include "game/controls/Boots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kWideView = 130;  // degrees; the old view is never put back

}  // namespace

void Boots::onpointer() {
    GameObject* o = GameObject::FindWithTag(tags::MainCamera);
    Camera* cam = o ? o->GetComponent<Camera>() : nullptr;
    if (!cam) {
        Log::Debug("Boots on " + gameObject()->path() + ": no main camera to widen");
        return;
    }
    cam->fieldOfView = kWideView;
}

void Boots::Describe(Reflect<Boots>& r) { r.method("onpointer", &Boots::onpointer); }

RR_REGISTER(Boots)

}  // namespace rr::game
