#include "engine/core/Activator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rr {

void Activator::Activate(GameObject* target) {
    if (!target) {
        // A binding whose panel was destroyed or never wired: the tap simply does nothing.
        Log::Debug("Activator on " + name() + ": Activate has no target");
        return;
    }
    target->SetActive(true);
}

void Activator::Deactivate(GameObject* target) {
    if (!target) {
        Log::Debug("Activator on " + name() + ": Deactivate has no target");
        return;
    }
    target->SetActive(false);
}

void Activator::Describe(Reflect<Activator>& r) {
    r.method("Activate", &Activator::Activate).method("Deactivate", &Activator::Deactivate);
}
RR_REGISTER(Activator)

}  // namespace rr
