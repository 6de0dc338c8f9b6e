#pragma once
// How the police end a run: the named message "GameOver" to the gameplay controller.
#include "engine/core/Component.h"

namespace rr::game {

/// Sends "GameOver" to the object named "GamePlayController"; a debug line naming `from` when
/// there is none.
void TellGameOver(const Component& from);

}  // namespace rr::game
