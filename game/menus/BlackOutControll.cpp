/*
 * Switches its own object off when hide, registered under that name, is called.
 */
#include "game/menus/BlackOutControll.h"

namespace rr::game {

void BlackOutControll::hide() { gameObject()->SetActive(false); }

void BlackOutControll::Describe(Reflect<BlackOutControll>& r) { r.method("hide", &BlackOutControll::hide); }
RR_REGISTER(BlackOutControll)

}  // namespace rr::game
