/*
 * Registers the component and exposes its flag by name; no behaviour here.
 */
#include "game/world/PoliceLightScript.h"

namespace rr::game {

void PoliceLightScript::Describe(Reflect<PoliceLightScript>& r) { r.field("flage", &PoliceLightScript::flage); }

RR_REGISTER(PoliceLightScript)

}  // namespace rr::game
