/*
 * Finds the settings in force and sends sky changes to them. A sky set while none are live is
 * parked, and the settings that next become current on enabling take it over. Until then
 * activeSky() answers with the parked one.
 */
#include "engine/render/RenderSettings.h"

namespace rr {

namespace {
// A sky set while no settings were live (e.g. by a script before the scene's settings woke).
Ref<Sky>& PendingSky() {
    static Ref<Sky> s;
    return s;
}
}  // namespace

void RenderSettings::Describe(Reflect<RenderSettings>& r) {
    r.field("sky", &RenderSettings::sky)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("ambientColor", &RenderSettings::ambientColor);
}
RR_REGISTER(RenderSettings)

LiveSet<RenderSettings>& RenderSettings::live() {
    static LiveSet<RenderSettings> set;
    return set;
}

RenderSettings* RenderSettings::current() {
    RenderSettings* best = nullptr;
    uint64_t bestOrder = 0;
    live().ForEach([&](RenderSettings* s, uint64_t order) {
        // Entry position says nothing about age, because a removal moves the last entry into the
        // gap: orders 0, 1, 2 without 0 become 2, 1, and 1 must win.
        if (!best || order < bestOrder) best = s, bestOrder = order;
    });
    return best;
}

void RenderSettings::SetSky(Sky* s) {
    if (RenderSettings* rs = current())
        rs->sky = s;
    else
        PendingSky() = s;
}

Sky* RenderSettings::activeSky() {
    if (RenderSettings* rs = current()) return rs->sky.get();
    return PendingSky().get();
}

const Sky& RenderSettings::defaultSky() {
    static Sky s;
    return s;
}

void RenderSettings::OnEnable() {
    live().Add(this, liveSlot_);
    // Runs after Add, since current() sees only live settings. Clearing the parked sky keeps later
    // settings from taking it too.
    if (current() == this && PendingSky().get()) {
        sky = PendingSky().get();
        PendingSky() = nullptr;
    }
}

void RenderSettings::OnDisable() { live().Remove(liveSlot_); }

}  // namespace rr
