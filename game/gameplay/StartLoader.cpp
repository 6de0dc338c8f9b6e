/*
 * Loads the cargo once, after a delay from the start of the scene, by asking the gameplay
 * controller to do it.
 */
#include "game/gameplay/StartLoader.h"

#include "engine/core/Log.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"

namespace rr::game {

// The call goes by name, so kLoadCargo must be the name Describe registers for LoadCargo.
void StartLoader::Start() { Invoke(Name(kLoadCargo), delay); }

void StartLoader::LoadCargo() {
    if (loaded_) return;
    if (!controller)
        if (GameObject* o = GameObject::Find(objects::GamePlayController)) controller = o->GetComponent<TruckGamePlay>();
    if (!controller) {
        Log::Debug("StartLoader on " + gameObject()->path() + ": no TruckGamePlay to load the cargo");
        return;
    }
    // Set only once a controller is found, so a call that failed can be repeated.
    loaded_ = true;
    controller->initRickShawAssets();
}

void StartLoader::Describe(Reflect<StartLoader>& r) {
    r.field("controller", &StartLoader::controller)
        .field("delay", &StartLoader::delay)
        .method(kLoadCargo.data(), &StartLoader::LoadCargo);
}
RR_REGISTER(StartLoader)

}  // namespace rr::game
