/*
 * Sorts trigger contacts by tag: a stunt marker calls the controller object's stunt view by method
 * name, and a gem runs through a chain of count, sound, burst, label and saved coin. The chain
 * ends at the first missing reference, so the order of its steps decides what still happens in an
 * incomplete scene.
 */
#include "game/controls/carcollisions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// The in-drive controller's stunt view, called directly on whatever on `g` offers it.
const Name kEnableStuntCam("enablestuntcam");
constexpr float kBurstSeconds = 1.0f;

}  // namespace

void carcollisions::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* touched = other->gameObject();
    if (touched->CompareTag(tags::stuntcube)) StuntMarker();
    else if (touched->CompareTag(tags::gem)) TakeGem(touched);
}

void carcollisions::StuntMarker() {
    GameObject* controller = g.get();
    if (!controller) {
        Log::Debug("carcollisions on " + gameObject()->path() + ": no controller for the stunt camera");
        return;
    }
    // The method is found through type info, so this code needs no header of the controller's
    // class. The first component that registered it gets the call and later ones are not tried.
    for (size_t i = 0; i < controller->components().size(); ++i) {
        Component* c = controller->components()[i].get();
        if (const MethodInfo* m = c->typeInfo().FindMethod(kEnableStuntCam)) {
            m->call(c, {});
            return;
        }
    }
    Log::Debug("carcollisions: " + controller->path() + " has no enablestuntcam");
}

void carcollisions::TakeGem(GameObject* gem) {
    // Counted before any reference is checked, so the count does not depend on the sound, burst or
    // label.
    ++gemvalue;
    AudioSource* player = source.get();
    if (!player) {
        Log::Debug("carcollisions on " + gameObject()->path() + ": no gem sound source");
        return;
    }
    player->PlayOneShot(gemscollectedsound);

    GameObject* burst = gemsParticle.get();
    if (!burst) {
        Log::Debug("carcollisions on " + gameObject()->path() + ": no gem burst");
        return;
    }
    // The burst takes its position and rotation from the gem, so it is made before the gem is
    // destroyed.
    const Transform& at = gem->transform();
    GameObject::Destroy(GameObject::Instantiate(burst, at.position(), at.rotation()), kBurstSeconds);
    GameObject::Destroy(gem);

    Text* label = gemsvaluetext.get();
    if (!label) {
        Log::Debug("carcollisions on " + gameObject()->path() + ": no gem label");
        return;
    }
    label->SetText(std::to_string(gemvalue));

    // Adds a single coin to the saved balance, not gemvalue, which is the running count and would
    // add earlier gems again.
    Prefs::Get().Add(keys::BusTotalCoins, 1);
}

void carcollisions::Describe(Reflect<carcollisions>& r) {
    r.field("g", &carcollisions::g)
        .field("gemvalue", &carcollisions::gemvalue)
        .field("gemscollectedsound", &carcollisions::gemscollectedsound)
        .field("source", &carcollisions::source)
        .field("gemsParticle", &carcollisions::gemsParticle)
        .field("gemsvaluetext", &carcollisions::gemsvaluetext);
}

RR_REGISTER(carcollisions)

}  // namespace rr::game
