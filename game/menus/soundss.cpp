/*
 * Lets the scene trigger one audio source by method name; with no source set, it only logs.
 */
#include "game/menus/soundss.h"

#include "engine/core/Log.h"

namespace rr::game {

void soundss::event_audio() {
    if (AudioSource* s = hammer.get()) s->Play();
    else Log::Debug("soundss: no hammer source");
}

void soundss::Describe(Reflect<soundss>& r) { r.field("hammer", &soundss::hammer).method("event_audio", &soundss::event_audio); }

RR_REGISTER(soundss)

}  // namespace rr::game
