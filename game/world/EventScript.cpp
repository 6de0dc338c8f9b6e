/*
 * Logs the event with the object's path, so the log tells which instance fired, then shows the
 * figure. Firing again just shows it again.
 */
#include "game/world/EventScript.h"

#include "engine/core/Log.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

void EventScript::EventOccure() {
    Log::Debug("EventScript on " + gameObject()->path() + ": event");
    Show(HumanBody, true, *this, "HumanBody");
}

void EventScript::Describe(Reflect<EventScript>& r) {
    r.field("HumanBody", &EventScript::HumanBody)
        .method("EventOccure", &EventScript::EventOccure)
        .method("check", &EventScript::check);
}

RR_REGISTER(EventScript)

}  // namespace rr::game
