#pragma once
// What the selection panels share: the tints they paint buttons, stars and arrows with, and the
// click every panel button makes. A reference the scene left empty ends the operation that needs
// it (game/gameplay/SceneRef.h).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "game/gameplay/SceneRef.h"
#include "game/menus/SoundController.h"

namespace rr::game::look {

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};          ///< a button at rest
inline constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};  ///< the buses not chosen
inline constexpr glm::vec4 kChosen{1, 0.8f, 0.2f, 1};   ///< the chosen task: warm, never a disabled grey
inline constexpr glm::vec4 kYellow{1, 0.92f, 0.016f, 1};  ///< an earned star
inline constexpr glm::vec4 kRed{1, 0, 0, 1};            ///< an arrow held down

/// The button click every panel button makes first; false when the panel has no sounds.
inline bool Click(const Ref<SoundController>& sounds, const Component& owner) {
    SoundController* s = Need(sounds, owner, "soundController");
    if (!s) return false;
    s->ButtonClick();
    return true;
}

}  // namespace rr::game::look
