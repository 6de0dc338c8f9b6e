/*
 * Forwards the enable and disable callbacks to two binding lists, which Describe exposes as fields
 * by name.
 */
#include "engine/core/EnableEvents.h"

namespace rr {

void EnableEvents::OnEnable() { InvokeBindings(onEnable); }

void EnableEvents::OnDisable() { InvokeBindings(onDisable); }

void EnableEvents::Describe(Reflect<EnableEvents>& r) {
    r.field("onEnable", &EnableEvents::onEnable).field("onDisable", &EnableEvents::onDisable);
}
RR_REGISTER(EnableEvents)

}  // namespace rr
